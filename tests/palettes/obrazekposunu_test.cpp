#include "palettes/obrazekposunu.h"

#include <string>

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "engine/controlids.h"
#include "tests/support/windowshot.h"

namespace {

const wxColour kCyan(200, 255, 255);

bool IsBlue(const wxColour& c)
{
    return c.Blue() > 180 && c.Red() < 120 && c.Green() < 120;
}

class ObrazekPosunuTest : public testing::Test {
protected:
    ObrazekPosunuTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "illustration"))
    {
        m_illustration = new wxObrazekPosunu(m_frame, ControlId::kOutwardShiftShown);
    }
    ~ObrazekPosunuTest() override { m_frame->Destroy(); }

    // The illustration drawn at its size of 60 x 25, kept under the test output.
    wxImage Paint(double value, LengthUnit unit, const wxString& name)
    {
        m_illustration->SetUnit(unit);
        m_illustration->SetValue(value);
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            m_illustration->Draw(dc, wxSize(kWidth, kHeight));
        }
        wxImage image = bitmap.ConvertToImage();
        KeepShot(image.Scale(kWidth * 4, kHeight * 4), "obrazekposunu-" + name);
        return image;
    }

    // The left edge of the cyan page: the first cyan column of any row (texts cover parts).
    static int CyanFrom(const wxImage& image)
    {
        for (int x = 0; x < image.GetWidth(); ++x) {
            for (int y = 0; y < image.GetHeight(); ++y) {
                if (PixelAt(image, x, y) == kCyan)
                    return x;
            }
        }
        return -1;
    }

    // Blue pixels in the columns [x0, x1) above the axis.
    static int BlueIn(const wxImage& image, int x0, int x1)
    {
        int count = 0;
        for (int x = std::max(x0, 0); x < std::min(x1, image.GetWidth()); ++x) {
            for (int y = 0; y < image.GetHeight(); ++y)
                count += IsBlue(PixelAt(image, x, y)) ? 1 : 0;
        }
        return count;
    }

    static constexpr int kWidth = 60;
    static constexpr int kHeight = 25;
    static constexpr int kHalf = kWidth / 2;
    wxFrame* m_frame;
    wxObrazekPosunu* m_illustration;
};

TEST_F(ObrazekPosunuTest, TheWidthShowsTenMillimetres)
{
    EXPECT_EQ(m_illustration->GetName(), "panel");
    EXPECT_EQ(m_illustration->GetSize(), wxSize(kWidth, kHeight));
    EXPECT_EQ(m_illustration->GetUnit(), kUnitMillimetre);
    EXPECT_DOUBLE_EQ(m_illustration->GetScale(), 6.0);
    m_illustration->SetUnit(kUnitCentimetre);
    EXPECT_DOUBLE_EQ(m_illustration->GetScale(), 60.0);
}

TEST_F(ObrazekPosunuTest, ZeroMeetsAtTheZeroLine)
{
    const wxImage image = Paint(0, kUnitMillimetre, "zero");
    EXPECT_EQ(CyanFrom(image), kHalf + 1); // the zero line covers the edge itself
    EXPECT_EQ(PixelAt(image, kHalf, 1), *wxBLACK);
    EXPECT_EQ(PixelAt(image, 10, 1), *wxWHITE);
    EXPECT_EQ(PixelAt(image, kWidth - 2, 1), kCyan);
    // Both heads at the zero line, the value text right of it.
    EXPECT_GT(BlueIn(image, kHalf - 4, kHalf), 0);
    EXPECT_GT(BlueIn(image, kHalf + 1, kHalf + 5), 0);
    EXPECT_GT(BlueIn(image, kHalf + 3, kWidth), BlueIn(image, 0, kHalf - 7));
}

TEST_F(ObrazekPosunuTest, ValuesBeyondTheWidthStopFiveFromTheBorder)
{
    const wxImage image = Paint(10, kUnitMillimetre, "10mm");
    EXPECT_EQ(CyanFrom(image), kWidth - 5);
    EXPECT_EQ(PixelAt(image, kHalf + 2, 1), *wxWHITE);
    // The text "10" lies between the zero line and the edge.
    EXPECT_GT(BlueIn(image, kHalf + 1, kWidth - 6), 0);
}

TEST_F(ObrazekPosunuTest, ANegativeValueMovesTheEdgeLeft)
{
    const wxImage image = Paint(-2, kUnitMillimetre, "minus2mm");
    EXPECT_EQ(CyanFrom(image), kHalf - 12);
    EXPECT_EQ(PixelAt(image, kHalf - 14, 1), *wxWHITE);
    // The value text keeps left of the zero line.
    EXPECT_GT(BlueIn(image, 0, kHalf - 1), BlueIn(image, kHalf + 8, kWidth));
}

TEST_F(ObrazekPosunuTest, InchesTickEveryHundredth)
{
    const wxImage millimetres = Paint(0.1, kUnitMillimetre, "mm");
    const wxImage inches = Paint(0.1, kUnitInchQuote, "inch");
    EXPECT_NEAR(m_illustration->GetScale(), 152.4, 1e-9);
    EXPECT_EQ(CyanFrom(inches), kHalf + 15);
    // The same number in millimetres hardly moves the edge.
    EXPECT_EQ(CyanFrom(millimetres), kHalf + 1);
}

// The labels stand on round values, however many pixels a tick gets: in inches on a wide
// panel every 0.05 in (the labels stood on every other hundredth, where one first cleared
// its neighbour).
TEST_F(ObrazekPosunuTest, LabelsStandOnRoundValues)
{
    struct Case {
        LengthUnit unit;
        double labelled;   // the first value with a label right of the zero
        double unlabelled; // a value between that shows none
    };
    const Case cases[] = {
        {kUnitInchQuote, 0.05, 0.02},
        {kUnitMillimetre, 1, 0.5},
    };
    constexpr int kWide = 240;
    m_illustration->SetSize(kWide, kHeight);
    for (const Case& c : cases) {
        m_illustration->SetUnit(c.unit);
        m_illustration->SetValue(0);
        wxBitmap bitmap(kWide, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            m_illustration->Draw(dc, wxSize(kWide, kHeight));
        }
        const wxImage image = bitmap.ConvertToImage();
        KeepShot(image.Scale(kWide * 2, kHeight * 2), "obrazekposunu-labels-" + std::to_string(c.unit));
        // Ink below the axis over a value's tick: its label.
        const auto labelAt = [this, &image](double value) {
            const int x = kWide / 2 + static_cast<int>(value * m_illustration->GetScale());
            int dark = 0;
            for (int column = x - 1; column <= x + 1; ++column) {
                for (int y = kHeight - 6; y < kHeight; ++y)
                    dark += PixelAt(image, column, y).Red() < 128 ? 1 : 0;
            }
            return dark > 0;
        };
        EXPECT_TRUE(labelAt(c.labelled)) << c.labelled;
        EXPECT_TRUE(labelAt(-c.labelled)) << -c.labelled;
        EXPECT_FALSE(labelAt(c.unlabelled)) << c.unlabelled;
        EXPECT_FALSE(labelAt(-c.unlabelled)) << -c.unlabelled;
    }
}

// A panel measured while 0 pixels wide has no scale, and a panel 0 wide no room: painting
// ends all the same.
TEST_F(ObrazekPosunuTest, PaintingEndsWithoutScaleOrWidth)
{
    m_illustration->SetSize(0, kHeight);
    m_illustration->SetUnit(kUnitMillimetre);
    EXPECT_EQ(m_illustration->GetScale(), 0);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    m_illustration->SetValue(3);
    m_illustration->Draw(dc, wxSize(kWidth, kHeight));
    m_illustration->SetSize(kWidth, kHeight);
    m_illustration->SetUnit(kUnitMillimetre);
    m_illustration->Draw(dc, wxSize(0, kHeight));
    m_illustration->Draw(dc, wxSize(1, 1));
    SUCCEED();
}

TEST_F(ObrazekPosunuTest, CreatableByClassName)
{
    wxObject* object = wxCreateDynamicObject("wxObrazekPosunu");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<wxObrazekPosunu*>(object), nullptr);
    delete object;
}

} // namespace
