#pragma once
// How dialog fields show and read numbers, with the prompts that refuse bad input.
#include <QString>
#include <cstdint>
#include <optional>

namespace tovrin::ui {

inline const QString kPromptInteger = QStringLiteral("Please enter an integer.");
inline const QString kPromptPositiveInteger = QStringLiteral("Please enter a positive integer.");
inline const QString kPromptNumber = QStringLiteral("Please enter a number.");
// "Please enter an integer between %1 and %2." with the bounds filled in.
QString RangePrompt(int64_t lowest, int64_t highest);

// Blanks around the value are allowed; anything else after it refuses the input.
std::optional<int32_t> ParseInteger(const QString& text);
std::optional<uint32_t> ParseUnsigned(const QString& text);  // a sign refuses it
std::optional<double> ParseNumber(const QString& text);      // finite values only

// Shortest form with up to 15 significant digits: 1.0 shows as "1", 2.50 as "2.5".
QString FormatNumber(double value);

}  // namespace tovrin::ui
