// A double quote inside a selector's cell: a CSV file doubles it inside a
// quoted field ("The ""Beast"" 009"), a selector stream escapes it with a
// backslash (The \"Beast\" 009), which every reader of the stream (the
// editor, the compilers, the runtime) takes as one double quote. Import and
// export turn one form into the other and leave every other byte as it is,
// so that a file imported and exported again is the same file.
#pragma once

#include <string>
#include <string_view>

namespace designer {

// Appends the cell as a stream line holds it: its quotes escaped; between
// quotes when quoted is set or a reader would split it (a comma, a TAB or a
// line break in it) or take a quote at either end for a quoted field's, or
// when, first in the stream, it begins with what reads back as the stream's
// UTF-8 byte-order mark (which the reading drops).
void AppendStreamCell(std::string& line, std::string_view cell, bool quoted = false);

// The CSV text as a stream holds it: each quoted field that holds doubled
// quotes gets them as escaped quotes, between quotes only when it needs them
// (as AppendStreamCell writes it). A field
// whose quote is not closed, or that goes on after its closing quote, stays
// as it is.
std::string StreamFromCsv(std::string_view csv);

// The stream text as a CSV file holds it: each field that holds an escaped
// quote is written between quotes, its quotes doubled.
std::string CsvFromStream(std::string_view stream);

}  // namespace designer
