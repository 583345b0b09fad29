#include "platform/pdfhost/alertbox.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Sets a variable of the environment for the test's length and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable()
    {
        if (m_had)
            ::setenv(m_name, m_old.c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

class AlertBoxTest : public testing::Test {
protected:
    // A stand-in for the box: writes its arguments, NUL-ended, into the record, then waits
    // for the answer (a file "answered") or ends at once, with the status.
    fs::path FakeBox(int status)
    {
        const fs::path program = dir.File("box");
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                               << dir.File("record").string() << "'\nwhile [ ! -e '" << dir.File("answered").string()
                               << "' ]; do sleep 0.02; done\nexit " << status << "\n";
        fs::permissions(program, fs::perms::owner_all);
        return program;
    }

    std::string Recorded() const
    {
        std::ifstream in(dir.File("record"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempDir dir;
    volatile std::sig_atomic_t stop = 0;
};

} // namespace

// The text goes to the box as its one argument, lines and all, and the call returns once the
// box is answered.
TEST_F(AlertBoxTest, TheBoxShowsTheTextAndHoldsUntilAnswered)
{
    const ScopedVariable display("DISPLAY", ":99");
    std::ofstream(dir.File("answered"));
    const AlertBox box(FakeBox(0).string(), &stop);
    EXPECT_TRUE(box.Show(wxString::FromUTF8("Not properly installed.\n\n\"/etc/trovane/machine.ini\" is missing.")));
    EXPECT_EQ(Recorded(), std::string("Not properly installed.\n\n\"/etc/trovane/machine.ini\" is missing.") + '\0');
}

TEST_F(AlertBoxTest, NoBoxWithoutADisplayOrAProgramOrWhenItFails)
{
    std::ofstream(dir.File("answered"));
    struct Case {
        const char* name;
        const char* display;
        std::string program;
        bool started;
    };
    const Case cases[] = {
        {"no display", "", FakeBox(0).string(), false},
        {"no program", ":99", dir.File("missing").string(), false},
        {"the program fails", ":99", FakeBox(1).string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir.File("record"));
        const ScopedVariable display("DISPLAY", c.display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", "");
        EXPECT_FALSE(AlertBox(c.program, &stop).Show("text"));
        EXPECT_EQ(fs::exists(dir.File("record")), c.started);
    }
}

// A quit by signal while the box is open ends the box, not only the wait for it.
TEST_F(AlertBoxTest, AStopEndsTheBox)
{
    const ScopedVariable display("DISPLAY", ":99");
    stop = 1;
    EXPECT_FALSE(AlertBox(FakeBox(0).string(), &stop).Show("text"));
}
