#pragma once

#include <cstdint>

#include <wx/event.h>
#include <wx/string.h>

// Thread events from the host thread (and the GUI thread itself) to the application object.
enum ThreadEventId : int {
    kEventOpenMainFrame = 2000,
    kEventCloseMainFrame = 2001,
    kEventRequestDone = 2004,
    kEventHostDocument = 2005,
    kEventPageChanged = 2006,
    kEventDocumentChanged = 2007,
    kEventDocumentClosed = 2009,
    kEventDocumentModified = 2011,
    kCommandShowError = 2012, // a deferred command only, never posted as an event
    kEventToFront = 2013,
    kEventStopWork = 2014,
    kEventHostError = 2015,
    kEventFormPlaced = 2016,
    kEventOutputFinished = 2017,
    kEventGenerationEnded = 2018,
    kEventPreviewReady = 2019,
    kEventPreviewStored = 2020,
    kEventChooseColours = 2021,
    kEventDeferredCommand = 2022,
    // The bridge stopped on the host thread: the GUI thread ends its wait and progress dialogs.
    kEventEndDialogs = 2023,
    // The viewer took an output document: the event names the file it saved it into (an
    // absolute path), nothing when it keeps the document unsaved.
    kEventOutputShown = 2024,
    // The desktop's viewer, started to show the saved file the event names, failed.
    kEventSavedFileNotShown = 2025,
};

constexpr int kFirstThreadEvent = kEventOpenMainFrame;
constexpr int kLastThreadEvent = kEventSavedFileNotShown;

// The handler that receives thread events: the application object while it exists.
// Any thread may post while another sets or clears it. A new target takes events again after
// a stop.
void SetThreadEventTarget(wxEvtHandler* target);

// Queues a thread event on the target, which takes ownership. False when there is none, or
// once the events are stopped.
bool PostThreadEvent(int id, const wxString& text = wxString(), int number = 0, long extra = 0);

// The display went: no event is queued from here on. The toolkit's queue wakes the GUI thread
// under a lock of its own, which the GUI thread may hold for good (it found the display gone
// while it held it); a post already waiting for it never ends.
void StopThreadEvents();

// The posts begun and ended so far, any thread. A post that is still under way, and began
// none other nor ended, a while after waits for the GUI thread.
struct ThreadEventPosts {
    std::uint64_t begun = 0;
    std::uint64_t ended = 0;

    bool UnderWay() const { return begun != ended; }
    bool operator==(const ThreadEventPosts& other) const { return begun == other.begun && ended == other.ended; }
};
ThreadEventPosts CountThreadEventPosts();
