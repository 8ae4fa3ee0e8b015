// Number fields of the program's files and reports. A field is FormatRight's width (pattern
// length + 1); a value too wide for it is written with fewer decimals or in exponent form, so
// that the field still reads back as the number it shows, and the writer can tell the user.
#pragma once
#include "casemodel/NumberText.h"
#include <string>
#include <vector>

namespace korvix {

// The quantities of one save that had to be written with fewer digits than their pattern.
class PrecisionNotes {
public:
    void Add(std::string what) { m_items.push_back(std::move(what)); }
    bool empty() const { return m_items.empty(); }
    const std::vector<std::string>& items() const { return m_items; }
    // The one message of a save: the file and the quantities, at most a few of them by name.
    std::string Message(const std::string& fileName) const;

private:
    std::vector<std::string> m_items;
};

// FormatRight(value, pattern) whenever its text fits the field. A wider text is written with
// fewer decimals, then in exponent form with as many mantissa digits as fit; reduced is set when
// that happened. A field that cannot hold the value in any form is filled with "*", which no
// reader takes for a number. NaN and infinities are written as "NaN", "Inf" and "-Inf".
std::string FitRight(double value, const std::string& pattern, const Regional& regional, bool* reduced = nullptr);

// FitRight that records the quantity in notes (when given) once it lost digits; describe() is
// only called then, so callers can build the name lazily.
template <class Describe>
std::string FitField(double value, const std::string& pattern, const Regional& regional, PrecisionNotes* notes,
                     Describe&& describe)
{
    bool reduced = false;
    std::string text = FitRight(value, pattern, regional, &reduced);
    if (reduced && notes) notes->Add(describe());
    return text;
}

// The regional values that file text is written with. A decimal separator the files' code page
// cannot hold as one character (the Arabic "\u066b") would reach the disk as "?" and no number
// of the file would read back, so such a machine writes its files with ".", which every reader
// takes; month names the code page lacks become the English ones.
Regional FileRegional(const Regional& regional);

// text padded with blanks or cut to exactly width characters (UTF-8 characters, not bytes).
std::string PadChars(const std::string& text, int width);
// A line label as a name for messages: runs of blanks made one, trailing blanks and ":" removed.
std::string LabelName(const std::string& label);
// "Feed 1".."Feed 4", "Product 1".."Product 3"; "" for any other number.
std::string StreamCaption(int s);

}  // namespace korvix
