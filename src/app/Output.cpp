#include "Output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

bool OpenClosedStandardStreams()
{
    bool outputClosed = false;
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == 1)
            outputClosed = true;
        // open() takes the lowest free descriptor, which is this one: the ones
        // below it are open by now.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened != -1)
            close(opened);
    }
#endif
    // Windows has no X connection to land on a closed descriptor, and its C
    // runtime reports writes to a missing console as failures.
    return outputClosed;
}

bool WriteResultLine(float ms, bool outputClosed)
{
    if (outputClosed) {
        fprintf(stderr, "circlebench: the result was not written: standard output is closed\n");
        return false;
    }
    // On a pipe or a file the line would otherwise wait in the buffer until
    // the window is closed, and be lost if the program is killed; the flush is
    // also where a full disk or a vanished reader shows.
    errno = 0;
    if (printf("%f\n", ms) < 0 || fflush(stdout) != 0) {
        const int cause = errno;
        fprintf(stderr, "circlebench: the result was not written to standard output: %s\n",
                cause != 0 ? strerror(cause) : "write error");
        return false;
    }
    return true;
}
