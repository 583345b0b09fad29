/*
 * Tests how AskUser finds its answer: one remembered for the query's message number wins,
 * otherwise the installed handler decides, and with neither the answer is cancel. Handler and
 * remembered answers are shared by the whole process, so the fixture resets both around each test.
 */
#include "foundation/userquery.h"

#include <gtest/gtest.h>

namespace {

class UserQueryTest : public testing::Test {
protected:
    void SetUp() override
    {
        RememberedAnswers::Clear();
        previous = SetUserQueryHandler(nullptr);
    }
    // Taking the test's handler out matters because it may hold references to locals of the test
    // body, such as the counter asked.
    void TearDown() override
    {
        SetUserQueryHandler(previous);
        RememberedAnswers::Clear();
    }

    UserQueryHandler previous;
};

TEST_F(UserQueryTest, WithoutAHandlerNobodyCanAgreeSoTheAnswerIsCancel)
{
    EXPECT_EQ(AskUser(UserQuery{}), kAnswerCancel);
}

TEST_F(UserQueryTest, RememberedAnswerComesFirst)
{
    int asked = 0;
    SetUserQueryHandler([&](const UserQuery& query) {
        ++asked;
        EXPECT_EQ(query.messageNumber, 5);
        EXPECT_EQ(query.message, "text");
        return kAnswerYes;
    });
    UserQuery query;
    query.messageNumber = 5;
    query.message = "text";
    EXPECT_EQ(AskUser(query), kAnswerYes);
    EXPECT_EQ(asked, 1);

    // From here the table answers for number 5, so the handler's count stays at 1.
    RememberedAnswers::Set(5, kAnswerNo);
    EXPECT_EQ(AskUser(query), kAnswerNo);
    EXPECT_EQ(asked, 1);
}

TEST_F(UserQueryTest, TableKeepsOneAnswerPerNumberInOrder)
{
    RememberedAnswers::Set(9, 6001);
    RememberedAnswers::Set(12, 4);
    // Setting 9 again overwrites 6001 in place: the count stays 2 and 9 keeps index 0.
    RememberedAnswers::Set(9, 8);
    ASSERT_EQ(RememberedAnswers::GetCount(), 2);
    EXPECT_EQ(RememberedAnswers::GetKey(0), 9);
    EXPECT_EQ(RememberedAnswers::GetAnswer(0), 8);
    EXPECT_EQ(RememberedAnswers::GetKey(1), 12);
    EXPECT_EQ(RememberedAnswers::GetAnswer(1), 4);
    // With two entries, 2 is the first index past the end.
    for (int index : {2, -1}) {
        EXPECT_EQ(RememberedAnswers::GetKey(index), -1);
        EXPECT_EQ(RememberedAnswers::GetAnswer(index), -1);
    }
    RememberedAnswers::Clear();
    EXPECT_EQ(RememberedAnswers::GetCount(), 0);
    EXPECT_FALSE(RememberedAnswers::Find(9));
}

} // namespace
