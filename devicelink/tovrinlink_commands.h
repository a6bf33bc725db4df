#pragma once
// The printer-command exports (display, receipts, set-up, queries, reports, programming).
// Included by tovrinlink.h inside its extern "C" block.
