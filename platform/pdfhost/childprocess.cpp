/*
 * Starts a program through posix_spawnp with the host's environment, /dev/null as its standard
 * input and SIGPIPE at its default action. Nothing here waits for the child, so the caller that
 * gets its id has to reap it.
 */
#include "platform/pdfhost/childprocess.h"

#include <csignal>

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

pid_t StartChildProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must be complete before this loop and
    // must outlive the spawn call; a string added later could move them all.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The host ignores SIGPIPE; a child, a shell script often, gets the default back.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    const int started = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? child : -1;
}
