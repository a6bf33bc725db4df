// A library that loads but offers none of the expected exports.
extern "C" __attribute__((visibility("default"))) int TovrinStubWithoutExports() { return 0; }
