// The program's one result line, and the standard descriptors it is written
// through. A benchmark whose only product is that line must not report success
// when the line was lost, and must not let another file take descriptor 1.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// the next file the process opens (SDL's connection to the X server, say) cannot
// land on one of them and receive what is printed. Call it before anything
// opens a file. Returns whether standard output was closed: then the result
// line has nowhere to go.
bool OpenClosedStandardStreams();

// Prints ms as the result line ("%f\n") and flushes it. When it cannot be
// written, says so on standard error, naming the cause, and returns false.
bool WriteResultLine(float ms, bool outputClosed);
