#pragma once
// The serial settings kept in the console's profile (organisation "Verkon Technology",
// application "Tovrinbench", group "Settings").

// Reads the five values into the globals: a missing value takes its default; data bits
// outside 5..8 become 8, parity and stop bits above 2 become 0 (the three cut to 16 bits
// first, so a stored -1 is corrected too); the baud rate is taken as stored.
void LoadSerialSettings();
// Writes the five globals back.
void SaveSerialSettings();
