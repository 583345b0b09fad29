#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include "app/controllerframe.h"
#include "app/impocontroller.h"
#include "dialogs/pagesframelink.h"
#include "tests/support/tempdir.h"
#include "tests/widgets/widgettestsupport.h"

class PageGroup;
class wxPagesList;

// What a pages list told its window, by setter.
class RecordingFrameLink : public PagesFrameLink {
public:
    struct Field {
        bool enabled = false;
        double value = 0;
        wxString text;
        bool differs = false;
    };

    void SetInfoTexts(const wxString& page, const wxString& file) override
    {
        pageText = page;
        fileText = file;
    }
    void SetRepeatField(bool enabled, int count, const wxString& text) override { repeat = {enabled, double(count), text}; }
    void SetScaleField(bool enabled, double factor, const wxString& text) override { scale = {enabled, factor, text}; }
    void SetTrimField(bool enabled, int side, double offset, bool differs) override
    {
        trim[side] = {enabled, offset, wxString(), differs};
        trimOrder.push_back(side);
    }
    void SetBleedField(bool enabled, int side, double value) override { bleed[side] = {enabled, value, wxString()}; }
    void EnableTrim(bool enabled) override { trimEnabled = enabled; }
    void EnableBleed(bool enabled) override { bleedEnabled = enabled; }
    void FocusRepeat() override { ++repeatFocus; }
    void FocusScale() override { ++scaleFocus; }
    void ShowStatus(const wxString& text) override { status = text; }
    void KeepThumbnailSize(int size) override { userValue = size; }
    void FitThumbnailRows(int rows) override { fittedRows.push_back(rows); }
    bool IsShuttingDown() const override { return layoutSaved; }
    void OpenGroupWindow(int groupId) override { openedGroups.push_back(groupId); }

    wxString pageText;
    wxString fileText;
    Field repeat;
    Field scale;
    Field trim[4];
    Field bleed[4];
    std::vector<int> trimOrder;
    bool trimEnabled = true;
    bool bleedEnabled = true;
    int repeatFocus = 0;
    int scaleFocus = 0;
    wxString status;
    int userValue = 0;
    std::vector<int> fittedRows;
    bool layoutSaved = false;
    std::vector<int> openedGroups;
};

// The controller's calls into the windows: every notice that refreshes the page windows is
// logged with the number of undo steps at that moment, and refreshes the open pages lists as
// the page windows would.
class PagesRefreshFrame : public ControllerFrame {
public:
    bool RebuildImpoTabs() override { return false; }
    void SelectImpoTab(int) override {}
    void SetImpoTabName(int, const wxString&) override {}
    bool AppendImpoTab(bool, bool) override { return false; }
    void RequestClose() override {}
    void ShowChange(int changes) override;
    void RefreshRulers() override {}
    void ApplyUnitDisplays(LengthUnit, LengthUnit) override {}
    void ApplyToolBarTips(bool) override {}
    void ApplyPreviewState(bool) override {}
    void SetControlState(int, bool) override {}
    void SetControlChoice(int, int) override {}
    void SetControlValue(int, double, bool) override {}
    void EnableControl(int, bool) override {}
    void ShowControl(int, bool) override {}
    void SetGroupLock(int, bool, bool) override {}
    void UpdateMarksDetails(bool, const wxString&, const wxString&, const wxString&, int, int, int) override {}
    void ShowSheetPosition(int, int, int, bool, bool) override {}
    bool HasNewCanvasPreviews() override { return false; }
    bool IsCloseAfterExportRemembered() override { return false; }
    void ResetGenerationState() override {}
    void PrepareCloseAfterExport() override {}
    void SetCurrentUnits(LengthUnit, LengthUnit) override {}

    wxImpoController* controller = nullptr;
    // "refresh N": the palettes were refreshed with N undo steps recorded after the first.
    std::vector<std::string> log;
};

// A controller on folders of its own with page group 0 and the job's first undo step.
class PagesWindowTest : public testing::Test {
protected:
    PagesWindowTest();
    ~PagesWindowTest() override;

    wxImpoController& Controller() { return *m_controller; }
    PageSources& Sources();
    PageGroup& Group(int groupId = 0);

    // Pages "/src/<file>.pdf" numbered from 1, 210 x 297, included in the current imposition.
    void AddPages(int count, int groupId = 0, const wxString& file = "a");
    // The page numbers of the group in its order.
    std::vector<int> Order(int groupId = 0);
    std::vector<int> Selected(int groupId = 0);
    // Selects exactly these pages and marks one of them (-1: none).
    void SelectPages(const std::vector<int>& pages, int marked, int groupId = 0);
    int UsageKey();
    wxString LastUndoName();
    // Undo steps recorded after the job's first step.
    int Steps();

    PagesRefreshFrame frame;

private:
    TempDir m_settingsDir;
    TempDir m_programDir;
    std::unique_ptr<wxImpoController> m_controller;
};

// A pages list of group 0 in a shown frame whose client area is the list.
class PagesListTest : public PagesWindowTest {
protected:
    PagesListTest();
    ~PagesListTest() override;

    wxPagesList& List() { return *m_list; }
    wxFrame& Window() { return *m_window; }
    // A list of its own for another group, in a frame of its own.
    wxPagesList* OpenList(int groupId, RecordingFrameLink& link, wxPoint where);
    void SetListClientSize(int width, int height);
    // A screenshot of the list's client area, kept under the test output folder.
    wxImage Shoot(const char* name);

    RecordingFrameLink link;

private:
    wxWeakRef<wxFrame> m_window;
    wxPagesList* m_list = nullptr;
    std::vector<wxFrame*> m_otherWindows;
};

// Saved under the test output folder.
void KeepScreenshot(const wxImage& image, const char* name);

// Waits until the X server holds the shown top-level window at the place and size the toolkit
// gave it, the window laid out for them: a move or resize reaches the server and comes back as a
// configure, which may come after the toolkit is idle, and an earlier one still on its way would
// lay the window out for an older size.
bool WaitUntilSized(wxTopLevelWindow* window);

// 0..255 differences per channel no larger than the tolerance.
bool NearColour(const wxColour& a, const wxColour& b, int tolerance = 2);
wxColour PixelAt(const wxImage& image, wxPoint at);
