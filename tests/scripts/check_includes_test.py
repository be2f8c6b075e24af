#!/usr/bin/env python3
"""The include checker passes a clean tree and fails each kind of planted violation."""
import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-includes")

CASES = [
    # (file, content, expected fragment of the message or None for clean)
    ("framework/core/A.h", '#include "platform/base/WinTypes.h"\n', None),
    ("platform/base/B.h", '#include "framework/core/CString.h"\n', "platform may not include framework/core/CString.h"),
    ("canvas/shapes/C.cpp", '#include "canvas/view/CFODrawView.h"\n', "canvas_model may not include canvas/view/CFODrawView.h"),
    ("support/D.cpp", '#include "app/CZurererApp.h"\n', "support may not include app/CZurererApp.h"),
    ("platform/gdi/E.h", "#include <ft2build.h>\n", "third-party header <ft2build.h> outside a *.native.cpp wrapper"),
    ("platform/gdi/F.native.cpp", "#include <ft2build.h>\n", None),
    ("pictures/G.cpp", 'const wchar_t* p = L"x";\n', 'wchar_t or L"" in product code'),
    ("tests/H.cpp", '#include "app/CZurererApp.h"\nconst wchar_t* p = L"x";\n', None),
]


def run(tree):
    return subprocess.run([sys.executable, CHECKER, tree], capture_output=True, text=True)


def main():
    failures = 0
    for path, content, expected in CASES:
        with tempfile.TemporaryDirectory() as tree:
            full = os.path.join(tree, path)
            os.makedirs(os.path.dirname(full))
            with open(full, "w") as f:
                f.write(content)
            result = run(tree)
            ok = (result.returncode == 0) if expected is None else (result.returncode == 1 and expected in result.stdout)
            if not ok:
                failures += 1
                print(f"FAIL {path}: rc={result.returncode} out={result.stdout!r}")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
