#pragma once
// The escapes a technician types into a raw command's data: "\t" a tab, "\n" a line feed,
// "\x" and three decimal digits any byte of the printer's code page.
#include <QString>

// Converts the typed text: tabs first, then line feeds, then each five-character "\x"
// piece in turn, every occurrence of the piece at once, until no "\x" remains. The piece's
// number is read like a C integer (blanks, a sign, digits); its low byte is the byte made,
// and 0 makes nothing. Bytes are those of the printer's code page.
QString ConvertTestEscapes(const QString& typed);
