#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// Starts a program of the desktop's or the host's own with its arguments, without a shell, so
// nothing in an argument is ever interpreted; its input is empty. A program without a "/" is
// looked up on PATH. Answers the child's process id, or -1 when it could not be started.
pid_t StartChildProgram(const std::string& program, const std::vector<std::string>& arguments);
