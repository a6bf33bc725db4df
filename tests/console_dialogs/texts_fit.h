#pragma once
// What a picture of a dialog is for, asserted: every text is shown whole (each label's,
// button's, check box's, option's and group's caption and each filled field, output or
// typed input, fits the width it was given, by the control's own font metrics) and no shown
// control lies outside the window.
#include <string>

class QWidget;

void ExpectTextsFit(QWidget& dialog, const std::string& what);
