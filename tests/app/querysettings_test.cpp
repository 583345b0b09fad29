#include "app/querysettings.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "foundation/userquery.h"

namespace {

class QuerySettingsTest : public testing::Test {
protected:
    void SetUp() override { RememberedAnswers::Clear(); }
    void TearDown() override { RememberedAnswers::Clear(); }

    static std::unique_ptr<wxFileConfig> ConfigFrom(const wxString& text)
    {
        wxStringInputStream in(text);
        return std::make_unique<wxFileConfig>(in);
    }
};

TEST_F(QuerySettingsTest, LoadsEveryNumberedEntryThatReadsAsAnInteger)
{
    auto config = ConfigFrom("[query]\n9=6001\n12x=4\nabc=1\n7=text\n14=8\n3=4\n[main]\n5=1\n");
    LoadRememberedAnswers(*config);
    EXPECT_EQ(RememberedAnswers::GetCount(), 2);
    EXPECT_EQ(RememberedAnswers::Find(9), 6001);
    EXPECT_EQ(RememberedAnswers::Find(14), 8);
    EXPECT_FALSE(RememberedAnswers::Find(12)); // a name that is not a number names no message
    EXPECT_FALSE(RememberedAnswers::Find(0));
    EXPECT_FALSE(RememberedAnswers::Find(3)); // never remembered
    EXPECT_FALSE(RememberedAnswers::Find(7)); // not an integer
    EXPECT_FALSE(RememberedAnswers::Find(5)); // another group
    EXPECT_EQ(config->GetPath(), "");
}

// Answers no box remembers are not read back: each would answer its question for good.
TEST_F(QuerySettingsTest, AnswersThatAreNeverRememberedAreNotReadBack)
{
    auto config = ConfigFrom("[query]\n9=6003\n12=6001\n17=2\n3=1\n1=4\n");
    LoadRememberedAnswers(*config);
    EXPECT_FALSE(RememberedAnswers::Find(9));  // cancel the generation
    EXPECT_FALSE(RememberedAnswers::Find(12)); // close after the export
    EXPECT_FALSE(RememberedAnswers::Find(17)); // CANCEL
    EXPECT_FALSE(RememberedAnswers::Find(3));
    EXPECT_EQ(RememberedAnswers::Find(1), 4);
    EXPECT_EQ(RememberedAnswers::GetCount(), 1);
}

TEST_F(QuerySettingsTest, SaveRewritesTheGroupFromTheTable)
{
    auto config = ConfigFrom("[query]\n9=6001\n11=4\n");
    LoadRememberedAnswers(*config);
    RememberedAnswers::Clear();
    RememberedAnswers::Set(11, 4);
    RememberedAnswers::Set(17, 8);
    SaveRememberedAnswers(*config);

    EXPECT_FALSE(config->HasEntry("/query/9")); // forgotten while the program ran
    EXPECT_EQ(config->ReadLong("/query/11", 0), 4);
    EXPECT_EQ(config->ReadLong("/query/17", 0), 8);

    RememberedAnswers::Clear();
    LoadRememberedAnswers(*config);
    EXPECT_EQ(RememberedAnswers::GetCount(), 2);
    EXPECT_EQ(RememberedAnswers::GetKey(0), 11);
    EXPECT_EQ(RememberedAnswers::GetKey(1), 17);
}

} // namespace
