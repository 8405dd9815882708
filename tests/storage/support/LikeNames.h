#pragma once

#include "platform/DbConnection.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <vector>

// Two players whose names a register may hold as two rows, each as first and
// last name: earlier builds stored them apart, and a user makes some of them
// by answering "New" at the same-name question. The first is stored first.
struct LikeNames {
    const char* What;
    QString First[2];
    QString Last[2];

    QString FullName(int AIndex) const { return First[AIndex] + u' ' + Last[AIndex]; }
};

inline std::vector<LikeNames> LikeNamePairs()
{
    using namespace Qt::StringLiterals;
    // The flags of England and Scotland: the black flag with the tag letters
    // of the subdivision and the cancel tag.
    const QString england =
        QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
    const QString scotland =
        QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F");
    return {
        {"sharp s", {u"Hans"_s, u"Hans"_s}, {u"Stra\u00DFe"_s, u"Strasse"_s}},
        {"full-width letters", {u"Bob"_s, u"\uFF22\uFF4F\uFF42"_s}, {u"Hill"_s, u"Hill"_s}},
        {"superscript digit", {u"Ali\u00B2"_s, u"Ali2"_s}, {u"Khan"_s, u"Khan"_s}},
        {"Roman numeral", {u"Henry"_s, u"Henry"_s}, {u"\u2161"_s, u"II"_s}},
        {"no-break space", {u"Ann\u00A0Marie"_s, u"Ann Marie"_s}, {u"Lee"_s, u"Lee"_s}},
        {"case", {u"Ann"_s, u"ann"_s}, {u"Smith"_s, u"smith"_s}},
        {"flags", {u"Ann"_s, u"Ann"_s}, {england, scotland}},
        {"family",
         {u"Ann"_s, u"Ann"_s},
         {QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
          QString::fromUcs4(U"\U0001F468\U0001F469\U0001F467")}},
    };
}

// Stores the two players of ANames in the team ATeam, the first first: as
// an earlier build left them (rows written by plain SQL) or, with
// AThisBuild, as this build saves them (the second with the answer "New").
// Their ids.
inline std::array<int, 2> StoreLikeNames(qov::DbConnection& AConnection, const LikeNames& ANames, bool AThisBuild,
                                         int ATeam)
{
    std::array<int, 2> ids{};
    for (int index : {0, 1}) {
        if (!AThisBuild) {
            EXPECT_TRUE(AConnection.Execute(
                QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team) VALUES (?,?,?,?)"),
                {ANames.FullName(index), ANames.First[index], ANames.Last[index], ATeam}))
                << AConnection.LastError().toStdString();
            ids[std::size_t(index)] = static_cast<int>(AConnection.LastInsertId());
            continue;
        }
        qov::TQovPlayer player;
        player.SetConnection(AConnection);
        player.SetFirstName(ANames.First[index]);
        player.SetLastName(ANames.Last[index]);
        player.Team().SetId(ATeam);
        const qov::Result<int> saved = player.SavePlayer(qov::TSameName::New, false);
        EXPECT_TRUE(saved) << saved.error().toStdString();
        ids[std::size_t(index)] = saved.valueOr(0);
    }
    EXPECT_EQ(AConnection.ScalarValue(QStringLiteral("SELECT Name FROM Players WHERE Id=?"), {ids[1]}).toString(),
              ANames.FullName(1));
    return ids;
}
