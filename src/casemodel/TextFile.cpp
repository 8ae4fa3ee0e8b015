/*
 * Turns Windows-1252 file bytes into UTF-8 lines and back, and cuts and counts UTF-8 text by
 * characters. Reading runs from ReadFileBytes through the line length check in ReadTextBytes to
 * SplitLines, which decodes each line; a FileCheck carries the problem out. Writing encodes the
 * lines into one string before WriteFileAtomically gets it. The character functions and
 * QuotedInput step through text with DecodeUtf8, so they agree on what one character is.
 * LineReader works from its own buffer instead and hands out undecoded bytes.
 */
#include "casemodel/TextFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace korvix {

namespace {

// Unicode code points of the bytes 0x80..0x9F. The five bytes the code page leaves undefined map
// to the C1 control character of the same number, so nothing is lost on a read-write cycle.
constexpr std::array<char32_t, 32> HighControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80..0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88..0x8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90..0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98..0x9F
};

// Stops at three bytes, enough up to 0xFFFF; the largest value passed in is 0x2122, from the
// table. 0x20AC becomes E2 82 AC, and 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length in bytes of the UTF-8 character starting at text[pos] and its code point; an invalid
// sequence (stray continuation byte, overlong form, surrogate, cut-off end) is one byte long and
// yields no code point.
struct Utf8Char {
    // The defaults are the answer for an invalid sequence; the length is not 0, so a loop that
    // adds it still moves on.
    std::size_t length = 1;
    bool valid = false;
    char32_t cp = 0;
};

Utf8Char DecodeUtf8(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) return {1, true, b0};
    std::size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes: C1 81 decodes to 0x41, below 0x80, and
    // is refused as overlong.
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    if (pos + length > text.size()) return {};
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {length, true, cp};
}

// Byte offset of character number index (0-based) of text; text.size() when it has fewer.
std::size_t ByteOffsetOfChar(std::string_view text, std::size_t index)
{
    std::size_t pos = 0;
    for (std::size_t n = 0; n < index && pos < text.size(); ++n) pos += DecodeUtf8(text, pos).length;
    return pos;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    // Most lines are plain ASCII, which is the same text in both: taken as it is.
    auto run = std::find_if(bytes.begin(), bytes.end(), high);
    if (run == bytes.end()) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes.begin(), run);
    // run stands on a high byte at each turn: that byte is converted, then the plain bytes up to
    // the next high one are copied in one piece.
    while (run != bytes.end()) {
        const auto b = static_cast<unsigned char>(*run++);
        if (b < 0xA0) AppendUtf8(out, HighControlRange[b - 0x80]);
        else AppendUtf8(out, b);  // 0xA0..0xFF are the code points of the same number
        const auto next = std::find_if(run, bytes.end(), high);
        out.append(run, next);
        run = next;
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Char ch = DecodeUtf8(text, pos);
        pos += ch.length;
        if (!ch.valid) {
            out += '?';
        } else if (ch.cp < 0x80 || (ch.cp >= 0xA0 && ch.cp <= 0xFF)) {
            out += static_cast<char>(ch.cp);
        } else {
            // Looks the code point up backwards in the table: 0x20AC stands at index 0 and gives
            // byte 0x80. A code point not found there stays '?'.
            char byte = '?';
            for (std::size_t i = 0; i < HighControlRange.size(); ++i)
                if (HighControlRange[i] == ch.cp) byte = static_cast<char>(0x80 + i);
            out += byte;
        }
    }
    return out;
}

std::string FileCheck::Reason() const
{
    switch (problem) {
    case FileProblem::None: return "";
    case FileProblem::Missing: return "no such file";
    case FileProblem::Folder: return "it is a folder";
    case FileProblem::NotRegular: return "it is not a regular file";
    case FileProblem::NoAccess: return "no permission to read it, or a read error";
    case FileProblem::TooLarge: return "it is larger than 1 MiB, which no file of Korvix is";
    case FileProblem::LineTooLong:
        return "its line " + std::to_string(line) + " is longer than 64 KiB, which no line of a file of Korvix is";
    }
    return "";
}

std::optional<std::string> ReadFileBytes(const std::string& path, bool* missing)
{
    FileCheck check;
    auto bytes = ReadFileBytes(path, check);
    // Other failures, such as a folder, set missing to false although the result is nullopt too.
    if (missing) *missing = check.problem == FileProblem::Missing;
    return bytes;
}

int FirstOverlongLine(std::string_view bytes)
{
    int line = 1;
    for (std::size_t start = 0; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::size_t length = end - start;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        // A line of exactly 65536 bytes passes, also with CR LF behind it; one more byte is too
        // long.
        if (length > MaxTextLineBytes) return line;
        start = end + 1;
    }
    return 0;
}

std::optional<std::string> ReadTextBytes(const std::string& path, FileCheck& check)
{
    auto bytes = ReadFileBytes(path, check);
    if (!bytes) return std::nullopt;
    if (const int line = FirstOverlongLine(*bytes); line != 0) {
        check.problem = FileProblem::LineTooLong;
        check.line = line;
        return std::nullopt;
    }
    return bytes;
}

// Reads the whole file and drops the bytes, so the answer holds for the file as it was at that
// moment.
FileCheck CheckTextFile(const std::string& path)
{
    FileCheck check;
    (void)ReadTextBytes(path, check);
    return check;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path, FileCheck* check)
{
    FileCheck own;
    // A caller that wants no reason passes null, and the local check takes it instead.
    FileCheck& c = check ? *check : own;
    const auto bytes = ReadTextBytes(path, c);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    // One allocation for the list: a file of empty lines holds many more lines than bytes would
    // suggest, and a list grown by doubling would hold half as much again.
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = (end == std::string::npos) ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        // The CR of a CR LF, and a CR left at the very end of a file cut after it.
        std::size_t stop = end;
        // Only one CR goes: "a\r\r\n" keeps its first.
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(start, stop - start)));
        start = next;
    }
    return lines;
}

WriteResult WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    // The last line gets its CR LF too, and an empty list gives an empty file.
    for (const auto& line : lines) {
        bytes += Utf8ToCp1252(line);
        bytes += "\r\n";
    }
    return WriteFileAtomically(path, bytes);
}

// Searches the buffer from m_at for an LF and calls Fill for more until one turns up, the line
// passes the bound or the file ends. TooLong leaves m_at at the start of that line, so calling
// again does not get past it.
LineReader::Next LineReader::Read(std::string& line, bool& ended)
{
    // A failure lasts: after a read error, or when no file is open, later calls return Failed as
    // well.
    if (m_fd < 0 || m_failed) return Next::Failed;
    std::size_t searched = m_at;
    for (;;) {
        const std::size_t lf = m_buffer.find('\n', searched);
        if (lf != std::string::npos) {
            ++m_lineNumber;
            std::size_t stop = lf;
            ended = stop > m_at && m_buffer[stop - 1] == '\r';
            if (ended) --stop;
            if (stop - m_at > MaxTextLineBytes) return Next::TooLong;
            line.assign(m_buffer, m_at, stop - m_at);
            m_at = lf + 1;
            return Next::Line;
        }
        // The line so far, its CR not counted, is already beyond the bound: no need to read on.
        if (m_buffer.size() - m_at > MaxTextLineBytes + 1) {
            ++m_lineNumber;
            return Next::TooLong;
        }
        // Fill drops the bytes before m_at, which moves the searched ones to the front: with m_at
        // 100 and 300 bytes held, the next search starts at 200 and looks at new bytes only.
        searched = m_buffer.size() - m_at;
        if (m_end || !Fill()) break;
    }
    // Tested before the rest is handed out, so that a read error does not pass a partial line off
    // as the last one.
    if (m_failed) return Next::Failed;
    if (m_at == m_buffer.size()) return Next::End;
    // A last line without its LF.
    ++m_lineNumber;
    ended = false;
    if (m_buffer.size() - m_at > MaxTextLineBytes) return Next::TooLong;
    line.assign(m_buffer, m_at, std::string::npos);
    m_at = m_buffer.size();
    return Next::Line;
}

std::string QuotedInput(std::string_view text, std::size_t maxChars)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    std::size_t chars = 0, pos = 0;
    // maxChars counts characters of the input: an ESC takes one place, although it is shown as the
    // four characters "\x1b".
    for (; pos < text.size() && chars < maxChars; ++chars) {
        const Utf8Char ch = DecodeUtf8(text, pos);
        const auto byte = static_cast<unsigned char>(text[pos]);
        // A broken sequence has no code point, so its raw byte is shown.
        if (!ch.valid) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else if (ch.cp == '\t') {
            out += "\\t";
        } else if (ch.cp == '\r') {
            out += "\\r";
        } else if (ch.cp == '\n') {
            out += "\\n";
        } else if (ch.cp < 0x20 || ch.cp == 0x7F) {
            out += "\\x";
            out += Hex[ch.cp >> 4];
            out += Hex[ch.cp & 15];
        } else if (ch.cp >= 0x80 && ch.cp < 0xA0) {
            // The C1 controls, which terminals also obey.
            out += "\\u00";
            out += Hex[(ch.cp >> 4) & 15];
            out += Hex[ch.cp & 15];
        } else {
            out.append(text.substr(pos, ch.length));
        }
        pos += ch.length;
    }
    // pos is short of the end only when the limit stopped the loop; a text of exactly maxChars
    // characters gets no dots.
    if (pos < text.size()) out += "...";
    return out;
}

std::string Chars(const std::string& line, int first, int last)
{
    if (first < 1) first = 1;
    if (last < first) return "";
    const std::size_t begin = ByteOffsetOfChar(line, static_cast<std::size_t>(first - 1));
    // Worked out in size_t, so that adding 1 cannot overflow when last is the largest int.
    const std::size_t count = static_cast<std::size_t>(last) - static_cast<std::size_t>(first) + 1;
    // Counts on from begin: characters 2 to 3 of "aéb" begin at byte 1 and end at byte 4, as "é"
    // takes two bytes.
    const std::size_t end = begin + ByteOffsetOfChar(std::string_view(line).substr(begin), count);
    return line.substr(begin, end - begin);
}

std::string From(const std::string& line, int first)
{
    if (first < 1) first = 1;
    // On a line shorter than first the offset is the line's size, which substr accepts and answers
    // with "".
    return line.substr(ByteOffsetOfChar(line, static_cast<std::size_t>(first - 1)));
}

int CharCount(const std::string& text)
{
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += DecodeUtf8(text, pos).length) ++count;
    return count;
}

std::string LastChars(const std::string& text, int count)
{
    const int total = CharCount(text);
    if (count >= total) return text;
    if (count <= 0) return "";
    // The last 2 characters of "abcé" start at character 4 - 2 = 2, which gives "cé".
    return text.substr(ByteOffsetOfChar(text, static_cast<std::size_t>(total - count)));
}

std::string BareFileName(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    // A path that ends in a separator gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace korvix
