#pragma once

class Impo;

// The ready-made layouts of the quick palette, each set up in one step.
bool IsQuickLayoutId(int id);
// False, with nothing changed, when the user keeps the job in quick mode; true otherwise.
bool ApplyQuickLayout(Impo& impo, int id);
