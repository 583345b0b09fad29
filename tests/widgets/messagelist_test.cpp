/*
 * Checks that wxMessageList puts a bullet before each line, wraps lines to the width of the list
 * and gives up its scroll range when cleared. Each test works on a list in a shown frame of its
 * own.
 */
#include "widgets/messagelist.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/stattext.h>

namespace {

// The bytes are UTF-8 and need the explicit conversion; the two spaces belong to the prefix.
const wxString kBullet = wxString::FromUTF8("\xE2\x80\xA2  ");

class MessageListTest : public testing::Test {
protected:
    MessageListTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(400, 300)))
    {
        m_list = new wxMessageList(m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL);
        m_frame->Show();
    }
    // Destroying the frame also deletes the list, its child.
    ~MessageListTest() override { m_frame->Destroy(); }

    wxFrame* m_frame;
    wxMessageList* m_list;
};

TEST_F(MessageListTest, LinesBeginWithTheBulletEvenWhenEmpty)
{
    m_list->AddLine("First");
    m_list->AddLine("");
    ASSERT_EQ(m_list->GetLineCount(), 2u);
    EXPECT_EQ(m_list->GetTexts()[0], kBullet + "First");
    EXPECT_EQ(m_list->GetLine(1)->GetLabel(), kBullet);
    EXPECT_EQ(m_list->GetLine(2), nullptr);
}

TEST_F(MessageListTest, ClearRemovesLinesAndResetsTheScrollRange)
{
    for (int i = 0; i < 60; ++i)
        m_list->AddLine(wxString::Format("Message %d", i));
    // Sixty lines are higher than the 300-pixel list, so there is a scroll range to reset.
    EXPECT_GT(m_list->GetVirtualSize().y, m_list->GetClientSize().y);
    m_list->Clear();
    EXPECT_EQ(m_list->GetLineCount(), 0u);
    EXPECT_TRUE(m_list->GetTexts().empty());
    EXPECT_LE(m_list->GetVirtualSize().y, m_list->GetClientSize().y);
    m_list->AddLine("Again");
    EXPECT_EQ(m_list->GetLineCount(), 1u);
}

TEST_F(MessageListTest, NarrowingRewrapsAndWideningUnwraps)
{
    const wxString text = "A rather long message that needs several lines when the list is narrow";
    m_list->SetSize(900, 300);
    m_list->AddLine(text);
    const int oneLine = m_list->GetLine(0)->GetSize().y;
    m_list->SetSize(120, 300);
    const int narrow = m_list->GetLine(0)->GetSize().y;
    EXPECT_GT(narrow, oneLine);
    m_list->SetSize(900, 300);
    EXPECT_EQ(m_list->GetLine(0)->GetSize().y, oneLine);
    // Wrapping puts line breaks into a label, so an equal text shows that widening removed them.
    EXPECT_EQ(m_list->GetLine(0)->GetLabel(), kBullet + text);
}

} // namespace
