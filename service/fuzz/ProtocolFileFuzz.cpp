// Arbitrary bytes as a protocol file: the encoding choice, the check of its shape and the
// split into lines. Besides crashes, hangs and sanitizer reports it checks what opening and
// saving build on: the shape counted without building lines agrees with the lines, no line
// holds a line break, valid UTF-8 stays valid line by line, writing the lines back and
// reading them again gives the same lines, with a byte order mark in front, the check of what
// a save writes agrees with the shape of the file it makes, and what the text check lets
// through holds no NUL byte.

#include "ProtocolFile.h"

#include "FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace kalvix;
using kalvix::testing::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const ProtocolEncoding encoding = DetectProtocolEncoding(bytes);
    const std::vector<std::string> lines = SplitProtocolFileText(bytes, encoding);
    if (lines.empty())
        Fail("no line at all");
    std::size_t total = 0;
    for (const std::string &line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            Fail("a line holds a line break");
        if (encoding == ProtocolEncoding::Utf8 && !IsValidUtf8(line))
            Fail("a line of a UTF-8 file is no UTF-8");
        total += line.size();
    }
    if (total > size)
        Fail("the lines hold more than the file");

    // The shape check leaves a leading byte order mark uncounted; the split drops it from a
    // UTF-8 file and keeps it in the first line of a Windows-1251 one.
    const std::size_t mark
        = encoding == ProtocolEncoding::Windows1251 && bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    bool tooLong = false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        tooLong = tooLong || lines[i].size() - (i == 0 ? mark : 0) > kMaxProtocolLineBytes;
    const bool tooMany = size > 0 && lines.size() > kMaxProtocolLines;
    const ProtocolFileShape shape = CheckProtocolFileShape(bytes);
    if (shape == ProtocolFileShape::Fits && (tooLong || tooMany))
        Fail("a file beyond the limits passes the shape check");
    if (shape != ProtocolFileShape::Fits && !tooLong && !tooMany)
        Fail("a file within the limits fails the shape check");

    const ProtocolFileText text = CheckProtocolFileText(bytes);
    if (text == ProtocolFileText::Text && bytes.find('\0') != std::string_view::npos)
        Fail("a file with a NUL byte passes as text");
    if ((text == ProtocolFileText::Utf16)
        != (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")))
        Fail("UTF-16 told by anything but its byte order mark");

    // Every file the program writes begins with the mark, but for the empty file of an empty
    // memo. Its lines come back alike: those of a UTF-8 file as the program reads the file,
    // those of a Windows-1251 one (which the program would have converted to UTF-8 first)
    // after the mark.
    const std::string written = JoinProtocolFileLines(lines);
    const bool emptyMemo = lines.size() == 1 && lines.front().empty();
    if (emptyMemo ? !written.empty() : !written.starts_with("\xEF\xBB\xBF"))
        Fail("written lines begin with no byte order mark");
    // What a save of these lines writes opens again exactly when its check lets it through.
    if (encoding == ProtocolEncoding::Utf8
        && (CheckProtocolLinesShape(lines) == ProtocolFileShape::Fits)
            != (CheckProtocolFileShape(written) == ProtocolFileShape::Fits))
        Fail("the check of a save disagrees with the shape of the file it writes");
    if (encoding == ProtocolEncoding::Utf8 && !IsValidUtf8(written))
        Fail("written lines are no UTF-8");
    const std::vector<std::string> again = encoding == ProtocolEncoding::Utf8
        ? SplitProtocolFileText(written, DetectProtocolEncoding(written))
        : SplitProtocolFileText(std::string_view(written).substr(emptyMemo ? 0 : 3), encoding);
    if (again != lines)
        Fail("writing and reading again changed the lines");
    if (CheckProtocolFileShape(written) != ProtocolFileShape::Fits
        && shape == ProtocolFileShape::Fits)
        Fail("a file the program wrote fails the shape check");
    (void)LargestPeriodNumber(lines);
    (void)HoldsPeriods(lines);
    return 0;
}
