// The VERSIONINFO statement: a VS_VERSIONINFO block with its fixed file information and the
// StringFileInfo/VarFileInfo tree.
#include "buildtools/rc/RcParser.h"

#include "buildtools/rc/RcText.h"

namespace zurerer::rc {
namespace {

constexpr std::uint32_t kVersionSignature = 0xFEEF04BD;
constexpr std::uint32_t kVersionStructVersion = 0x00010000;
// The fixed part is 13 dwords: signature, struct version, two file and two product version dwords,
// mask, flags, OS, type, subtype and two zero dwords, 13 * 4 = 52.
constexpr std::uint16_t kVersionFixedInfoSize = 52;

}  // namespace

void RcParser::VersionInfo(const Token& at, RcName name) {
  std::uint16_t language = ResourceOptions(language_);
  std::uint32_t fileVersion[2] = {0, 0}, productVersion[2] = {0, 0};
  std::uint32_t flagsMask = 0, flags = 0, os = 0, type = 0, subtype = 0;
  // Reads up to four comma-separated 16-bit parts, packed high word first: '1,2,3,4' gives
  // 0x00010002 and 0x00030004, while '1,2' leaves the second dword 0.
  auto fourParts = [&](std::uint32_t out[2]) {
    std::uint32_t parts[4] = {0, 0, 0, 0};
    Token partAt = Peek();
    for (int i = 0; i < 4; ++i) {
      if (i && !AcceptPunct(",")) break;
      // Every part's range error points at the first part's token.
      parts[i] = Word16(Expr("version number"), partAt, "version number");
    }
    out[0] = (parts[0] << 16) | parts[1];
    out[1] = (parts[2] << 16) | parts[3];
  };
  // The header statements may come in any order and may repeat, the last one winning; the loop
  // stops at the first other token.
  for (;;) {
    if (AcceptKeyword("FILEVERSION")) {
      fourParts(fileVersion);
    } else if (AcceptKeyword("PRODUCTVERSION")) {
      fourParts(productVersion);
    } else if (AcceptKeyword("FILEFLAGSMASK")) {
      flagsMask = Expr("file flags mask");
    } else if (AcceptKeyword("FILEFLAGS")) {
      flags = Expr("file flags");
    } else if (AcceptKeyword("FILEOS")) {
      os = Expr("file OS");
    } else if (AcceptKeyword("FILETYPE")) {
      type = Expr("file type");
    } else if (AcceptKeyword("FILESUBTYPE")) {
      subtype = Expr("file subtype");
    } else {
      break;
    }
  }
  VersionNode root;
  root.key = u"VS_VERSION_INFO";
  root.valueLength = kVersionFixedInfoSize;
  RcByteWriter fixed;
  for (std::uint32_t v : {kVersionSignature, kVersionStructVersion, fileVersion[0], fileVersion[1], productVersion[0],
                          productVersion[1], flagsMask, flags, os, type, subtype, 0u, 0u})
    fixed.Dword(v);
  root.value = std::move(fixed.Bytes());
  ExpectBegin("VERSIONINFO");
  // The block body fills root's children; every header statement must come before BEGIN.
  VersionBlockBody(root);
  RcByteWriter w;
  WriteVersionNode(w, root);
  Add(RcResource{RcName::Id(rt::kVersion), std::move(name), language, std::move(w.Bytes())}, at);
}

void RcParser::VersionBlockBody(VersionNode& parent) {
  while (!AtBlockEnd()) {
    VersionNode node;
    // Nodes count as text by default; only a numeric VALUE clears this.
    node.text = true;
    if (AcceptKeyword("BLOCK")) {
      node.key = StringLiteral("block name");
      ExpectBegin("BLOCK");
      VersionBlockBody(node);
    } else if (AcceptKeyword("VALUE")) {
      node.key = StringLiteral("value name");
      ExpectComma("the value");
      Token valueAt = Peek();
      if (valueAt.kind == TokenKind::String) {
        std::u16string text = StringLiteral("value text");
        // A text value cannot be followed by more items: 'VALUE "x", "a", "b"' is rejected.
        if (Peek().IsPunct(",")) Fail(Peek(), "a VALUE holds one text or a list of numbers");
        RcByteWriter w;
        w.Text(text);
        node.value = std::move(w.Bytes());
        node.valueLength = static_cast<std::uint16_t>(text.size() + 1);  // in units, with the zero
      } else {
        RcByteWriter w;
        do {
          if (Peek().kind == TokenKind::String) Fail(Peek(), "a VALUE holds one text or a list of numbers");
          // Each number is a word unless its first token is a long number, then a dword;
          // valueLength counts bytes, so '1, 2L' gives 6.
          bool isLong = Peek().kind == TokenKind::Number && Peek().isLong;
          std::uint32_t v = Expr("value number");
          if (isLong) {
            w.Dword(v);
          } else {
            w.Word(static_cast<std::uint16_t>(v));
          }
        } while (AcceptPunct(","));
        node.text = false;
        node.valueLength = static_cast<std::uint16_t>(w.Size());  // in bytes
        node.value = std::move(w.Bytes());
      }
    } else {
      Fail(Peek(), "BLOCK or VALUE expected in version information, found '" + Peek().text + "'");
    }
    parent.children.push_back(std::move(node));
  }
}

void RcParser::WriteVersionNode(RcByteWriter& w, const VersionNode& node) {
  // wLength covers the node and its children up to the end of the last one; every node, value and
  // child starts on a 4-byte boundary from the start of the resource.
  std::size_t start = w.Size();
  // Placeholder for wLength, patched once the children are written.
  w.Word(0);
  w.Word(node.valueLength);
  // wType: 1 for text, 0 for binary.
  w.Word(node.text ? 1 : 0);
  w.Text(node.key);
  // Padding after the key puts the value on a dword boundary.
  w.AlignDword();
  w.Raw(node.value);
  for (const VersionNode& child : node.children) {
    w.AlignDword();
    WriteVersionNode(w, child);
  }
  // The length runs from the node's start to the end of its last child, including padding before
  // children but none after the last.
  w.PatchWord(start, static_cast<std::uint16_t>(w.Size() - start));
}

}  // namespace zurerer::rc
