#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "foundation/lengthunit.h"
#include "model/sourcefileregistry.h"

class Impo;
class ImpoJob;
class JobFile;
class SheetCanvas;

// The impositions of one job and which one is current. Each has a key, unique in the list
// and fixed when it is added (identity), and an order number, its tab position (navigation).
// The list also holds the job-wide bleed limit and the registry of strip-mark PDF files.
class ImpoList {
public:
    // No imposition ever has this key: it names none.
    static constexpr int kNoImpo = 100000;
    static constexpr int kMaxKey = 99999;
    // Verification results, as the page sources give them.
    static constexpr int kNothingToDo = 0;
    static constexpr int kUpdated = 1;
    static constexpr int kIgnored = 2;
    static constexpr int kCancelled = 4;
    // The folders searched for a missing strip file: the job's, the last PDF folder, the
    // samples, the templates and the folder of the file opened last.
    static constexpr int kStripFolderMask = 1 | 2 | 64 | 128 | 256;
    // The bleed limit of a new list, converted into the job's length unit.
    static constexpr double kDefaultMaxBleedMm = 5.0;

    explicit ImpoList(ImpoJob* job);
    virtual ~ImpoList();
    // Only a job's clone copies a list; the copy then needs SetJob.
    ImpoList(const ImpoList& other);
    ImpoList& operator=(const ImpoList&) = delete;

    void SetJob(ImpoJob* job);
    ImpoJob* GetJob() const { return m_job; }

    int GetCount() const { return static_cast<int>(m_impositions.size()); }
    Impo* GetImpoAt(int index) const;
    Impo* FindImpo(int key) const;
    Impo* GetCurrentImpo() const;
    int GetCurrentKey() const { return m_currentKey; }
    Impo* FindByIndex(int order) const;
    Impo* GetFirstImpo() const;
    Impo* GetLastImpo() const;
    Impo* GetPreviousImpo(int key) const;
    Impo* GetNextImpo(int key) const;
    Impo* GetFirstWithSheets() const;
    bool CanFollowPrevious(int key) const;
    // The impositions as GetFirstImpo and GetNextImpo walk them, found in one pass.
    std::vector<Impo*> GetInOrder() const;

    bool GetRestrict() const { return m_restrictBleeds; }
    void SetRestrict(bool restrict) { m_restrictBleeds = restrict; }
    double GetMaxBleed() const { return m_maxBleed; }
    void SetMaxBleed(double maxBleed) { m_maxBleed = maxBleed; }
    // The default limit in that unit.
    void ResetMaxBleed(LengthUnit unit);
    // A limit a job file may hold: from nothing up to the longest sheet side.
    static bool IsSensibleMaxBleed(double maxBleed, LengthUnit unit);
    SourceFileRegistry& GetRegistry() { return m_stripFiles; }
    const SourceFileRegistry& GetRegistry() const { return m_stripFiles; }

    // Returns the new key, or -1 when every key is taken. Order -1 asks for the next one.
    int AddImpo(int order);
    // A copy of the current imposition after the given order under the current one's name, for
    // a loader that names it itself: it costs nothing that grows with the list.
    int AddUnnamedImpo(int order);
    int GetLargestOrder() const { return LargestOrder(); }
    void RemoveImpo(int key);
    void SetCurrentImpo(int key, bool recalculate);
    void Clear();
    void InvalidateLayouts();
    void SetCanvas(SheetCanvas* canvas);
    SheetCanvas* GetCanvas() const { return m_canvas; }
    void ConvertUnits(LengthUnit from, LengthUnit to);
    void SetMarksWidthUnit(LengthUnit from, LengthUnit to);
    bool CanSetJobMode(int mode) const;
    void ApplyJobMode(int mode);

    bool ReadStripPage(const wxString& path);
    void ClearFileStamp(const wxString& path) { m_stripFiles.ClearStamp(path); }
    void PurgeStripFiles();
    int VerifyStripFiles(bool interactive, bool allowIgnore, bool force);
    int LocateMissingSources(bool interactive, bool allowIgnore);
    void SaveStripFiles(JobFile& writer);
    void LoadStripFiles(JobFile& reader, bool clearFirst);

private:
    int FindFreeKey() const;
    Impo& AppendImpo(int key, int order, int nameOrder);
    void RebuildKeyIndex() const;
    int LargestOrder() const;
    bool IsNameTaken(const wxString& name) const;
    bool AnyStripNames(const wxString& path) const;
    void RelinkStrips(const wxString& oldPath, const wxString& newPath);

    bool m_restrictBleeds = true;
    double m_maxBleed = kDefaultMaxBleedMm;
    SourceFileRegistry m_stripFiles;
    std::vector<std::unique_ptr<Impo>> m_impositions;
    // The impositions by key, sorted: keys are looked up and handed out without a walk. Kept
    // by the list; a lookup brings it up to date when a key was set from outside.
    mutable std::vector<std::pair<int, Impo*>> m_byKey;
    int m_currentKey = 0;
    SheetCanvas* m_canvas = nullptr;
    ImpoJob* m_job;
};
