#pragma once
// The console's document: it holds nothing, saves nothing and never asks to save.
class CTovrinbenchDoc {
 public:
  bool OnNewDocument() { return true; }
  bool SaveModified() { return true; }  // go on closing without asking
};
