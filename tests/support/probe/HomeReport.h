#pragma once

// Writes the folders the running program sees (HOME, the XDG folders, TMPDIR, TEST_TMPDIR) and
// where the device library's ports and USB discovery lead as NAME=value lines to the file named by
// KAVR_PROBE_REPORT.
void writeHomeReport();
