/*
 * Checks that an UndoStep hands back the values it was built with and that work on a restored job
 * leaves its snapshot alone.
 */
#include "model/undostep.h"

#include <gtest/gtest.h>

#include "engine/impo.h"
#include "model/impojob.h"
#include "model/impolist.h"

namespace {

TEST(UndoStep, KeepsWhatItWasGiven)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    job.GetImpositions().GetCurrentImpo()->SetName("Before");
    // The name is set before cloning because the step holds this copy, not the job itself.
    UndoStep step(job.Clone(), "/jobs/a.trv", "", false, "Delete column");
    EXPECT_EQ(step.GetName(), "Delete column");
    EXPECT_EQ(step.GetJobFileName(), "/jobs/a.trv");
    EXPECT_EQ(step.GetJobPath(), wxString());
    EXPECT_FALSE(step.GetSavedFlag());
    step.SetSavedFlag(true);
    EXPECT_TRUE(step.GetSavedFlag());

    // Restoring works on a copy: the snapshot stays as recorded.
    const auto restored = step.GetSnapshot()->Clone();
    restored->GetImpositions().GetCurrentImpo()->SetName("After");
    EXPECT_EQ(step.GetSnapshot()->GetImpoName(0), "Before");
}

} // namespace
