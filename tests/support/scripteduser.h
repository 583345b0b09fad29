#pragma once

#include <vector>

#include "foundation/userquery.h"

// Counts the questions asked while it lives and answers each with OK.
class ScriptedUser {
public:
    ScriptedUser()
    {
        m_previous = SetUserQueryHandler([this](const UserQuery& query) {
            queries.push_back(query);
            return static_cast<int>(kAnswerOk);
        });
    }
    ~ScriptedUser() { SetUserQueryHandler(m_previous); }
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    std::vector<UserQuery> queries;

private:
    UserQueryHandler m_previous;
};
