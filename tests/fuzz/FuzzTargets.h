#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

// The routines that read texts from files and from the database, each behind
// one entry that takes any bytes: the randomized loop of the tests and the
// libFuzzer programs feed them alike. Beyond not crashing, each entry checks
// a property of its routine that no input may break.

namespace qov::fuzz {

struct FuzzTarget {
    // Also the name of its folders under corpus/ and regressions/.
    const char* Name;
    // Feeds one input; an empty text, or the broken property.
    std::function<QString(const QByteArray&)> Run;
};

// What the targets need once per process: a settings file and a database
// file in a temporary folder, and the silent dialog layer. Call once, before
// the first input.
void PrepareFuzzing();

const std::vector<FuzzTarget>& FuzzTargets();
// nullptr for an unknown name.
const FuzzTarget* FindFuzzTarget(std::string_view AName);

}  // namespace qov::fuzz
