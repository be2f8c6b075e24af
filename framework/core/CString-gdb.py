# Shows a CString in gdb as its text: `source framework/core/CString-gdb.py`.
import gdb


class CStringPrinter:
    def __init__(self, value):
        self.value = value

    def to_string(self):
        return self.value["m_str"]


def lookup_cstring(value):
    if value.type.strip_typedefs().unqualified().tag == "CString":
        return CStringPrinter(value)
    return None


gdb.pretty_printers.append(lookup_cstring)
