#pragma once

#include "dialogs/pagesframelink.h"
#include "widgets/toolframe.h"

class SpinText;
class wxBoxSizer;
class wxImpoController;
class wxLockPanel;
class wxPagesList;
class wxPanel;
class wxStaticText;

// A page window: the thumbnails of one page group and, when its panel is expanded, the
// properties of the selected pages (information lines, repeat, scale, trim and bleed). It
// edits nothing itself: every change goes to its list, which applies it to the selected
// pages. A palette of the docking framework, placed under its title and group letter.
class wxPagesFrame : public wxToolFrame, public PagesFrameLink {
public:
    // Opens the page window of a group, as the Window menu, the "/panels" restore and the
    // list's new-group command do: the first free window id from 3500 to 3599, the title
    // "PAGES/TITLEGROUP" + "A", floating, with minimise, close, expand and menu buttons;
    // construction completed and placed. None when every window id is in use.
    static wxPagesFrame* Open(wxWindow* parent, wxImpoController* controller, int groupId);

    wxPagesFrame(wxWindow* parent, wxWindowID id, const wxString& title, int dockType, wxImpoController* controller,
                 long panelStyle, int groupId);
    ~wxPagesFrame() override;

    // ---- Palette framework ----
    void CompleteConstruction() override;
    bool GetLayoutValue(int& value) const override;
    bool IsGroupWindow() const override { return true; }
    // The palette's menu button: the list's context menu at that point.
    void OnMenuButton(int x, int y) override;
    void RefreshContent() override;
    void OnShowContent() override;
    void OnFrameSize(wxSizeEvent& event) override;
    void OnActivateFrame(wxActivateEvent& event) override;

    // ---- What the list sets ----
    void SetInfoTexts(const wxString& pageText, const wxString& fileText) override;
    void SetRepeatField(bool enabled, int count, const wxString& text) override;
    void SetScaleField(bool enabled, double factor, const wxString& text) override;
    void SetTrimField(bool enabled, int side, double offset, bool differs) override;
    void SetBleedField(bool enabled, int side, double bleed) override;
    void EnableTrim(bool enabled) override;
    void EnableBleed(bool enabled) override;
    void FocusRepeat() override;
    void FocusScale() override;
    void ShowStatus(const wxString& text) override;
    void KeepThumbnailSize(int size) override;
    void FitThumbnailRows(int rows) override;
    bool IsShuttingDown() const override;
    void OpenGroupWindow(int groupId) override;

    void GetCellSize(int& width, int& height) const;
    // Every open pages list forgets its drop marker where the pointer has left it.
    static void ClearInsertionMarkers();
    // The bleed group under the trim group when both do not fit side by side.
    void ArrangePropertyGroups();

    wxPagesList* GetList() const { return m_list; }
    SpinText* GetRepeatField() const { return m_repeatField; }
    SpinText* GetScaleField() const { return m_scaleField; }
    wxStaticText* GetPageLine() const { return m_pageLine; }
    wxStaticText* GetFileLine() const { return m_fileLine; }
    wxLockPanel* GetTrimGroup() const { return m_trimGroup; }
    wxLockPanel* GetBleedGroup() const { return m_bleedGroup; }
    // Side 0 top, 1 right, 2 bottom, 3 left.
    SpinText* GetTrimField(int side) const;
    SpinText* GetBleedField(int side) const;
    bool IsBleedBesideTrim() const;

private:
    void BuildProperties();
    // The list's smallest size for its thumbnails: one row, and one column beside the scroll
    // bar, never narrower than two columns of the middle size. Answers the list's growth
    // that it needs to get there.
    wxSize ApplyListMinimum();
    // The window grows or shrinks by so much, its height held within the screen.
    void ResizeBy(const wxSize& growth);
    void FocusField(SpinText* field);
    void OnUpdateTitle(wxUpdateUIEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnSelectNone(wxCommandEvent& event);
    void OnDeletePage(wxCommandEvent& event);
    void OnRepeatChanged(wxCommandEvent& event);
    void OnScaleChanged(wxCommandEvent& event);
    void OnBleedChanged(wxCommandEvent& event);
    void OnTrimChanged(wxCommandEvent& event);
    void OnBleedLock(wxCommandEvent& event);
    void OnTrimLock(wxCommandEvent& event);
    void ApplyLock(wxCommandEvent& event, bool trim);

    wxImpoController* m_controller;
    wxPagesList* m_list = nullptr;
    SpinText* m_repeatField = nullptr;
    SpinText* m_scaleField = nullptr;
    wxStaticText* m_pageLine = nullptr;
    wxStaticText* m_fileLine = nullptr;
    wxStaticText* m_repeatLabel = nullptr;
    wxStaticText* m_scaleLabel = nullptr;
    SpinText* m_bleedFields[4] = {};
    wxLockPanel* m_bleedGroup = nullptr;
    SpinText* m_trimFields[4] = {};
    wxLockPanel* m_trimGroup = nullptr;
    wxPanel* m_propertiesPanel = nullptr;
    wxBoxSizer* m_rowSizer = nullptr;
    wxBoxSizer* m_columnSizer = nullptr;
};
