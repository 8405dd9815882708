#pragma once

namespace qov {

// The program's own pictures (the logo "qovlogojpg") live in a static
// library; this registers them. Safe to call any number of times.

void LoadProgramResources();

}  // namespace qov
