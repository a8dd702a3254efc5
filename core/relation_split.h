// SPDX-License-Identifier: MIT
#pragma once
// Takes one item of a predecessor list ("12FS+2d") apart into the relation type in the SAP PS system's
// words, the lag and the lag's unit.

#include <QString>
#include <array>

struct Settings;

// The parts of the last relation item taken apart; the import and the network export write them too.
struct RelationParts {
    QString gRelType;    // in SAP PS's words
    QString gRelLag;     // "+2", "-1.5"; empty without a lag
    QString gRelLagUnit; // "DAY", "H", "%" or ""
};

// The words of the settings gathered once: a walk of the plan takes thousands of items apart by them.
class RelationSplitter
{
  public:
    explicit RelationSplitter(const Settings& settings);
    void Split(RelationParts& out, const QString& item) const;

  private:
    struct Translation {
        std::array<QString, 3> words; // English, Portuguese, the user's
        QString ps;
    };
    std::array<QString, 4> project_; // finish-start, start-start, finish-finish, start-finish
    std::array<Translation, 4> translations_;
};
