#pragma once
// Runs a command line through the shell from a test, as a designer runs a tool, and keeps what it
// printed. The caller quotes the paths and chooses the redirections (`2>&1` to read stderr too).
//
//   const ToolRun r = RunCommand("'" + BIN + "levelcheck' 'level.json' 2>&1");
//   EXPECT_EQ(r.code, 2) << r.out;

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ToolRun {
    int code = -1;    // the exit code; 128 + the signal's number when a signal ended it; -1 if it never ran
    std::string out;  // what the command wrote to its standard output
};

inline ToolRun RunCommand(const std::string& cmd) {
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = pclose(p);
    if (WIFEXITED(status))
        r.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        r.code = 128 + WTERMSIG(status);
    return r;
}
