// SPDX-License-Identifier: MIT
#pragma once
// The selection of RFC_READ_TABLE (its OPTIONS lines joined): parsed by a grammar into a tree whose
// fields are checked against the dictionary and whose literals are converted to the fields' internal
// forms. The tree becomes SQL with bound values only: no selection text ever reaches a statement.
//
//   condition := term { OR term }         term := factor { AND factor }
//   factor    := NOT factor | "(" condition ")" | field [NOT] predicate
//   predicate := op literal | BETWEEN literal AND literal | LIKE 'pattern' | IN "(" literal { "," literal } ")"
//   op        := EQ NE GT GE LT LE = <> >< < > <= >= =< =>
//   literal   := 'text' (a quote inside doubled) | a number
//
// A chain of one operator becomes one node with many children, and NOT NOT cancels, so long plain
// selections nest no deeper than short ones. What would still nest too deep or grow too large for
// the statement (see the limits in selection.cpp) is refused like text the grammar does not know.

#include "platform/sapgui/layout.h"
#include "platform/sapsim/database.h"

#include <memory>
#include <vector>

namespace sapsim {

struct SelectionNode {
    enum Kind { And, Or, Not, Compare, Between, In, Like };
    Kind kind = Compare;
    QString op; // SQL operator for Compare
    int field = -1;
    QVector<QString> values; // internal forms
    std::vector<std::unique_ptr<SelectionNode>> children;
};

class Selection {
public:
    // Parses; answers false with a reason for text it cannot parse. Blank text selects every row.
    bool Parse(const QString& text, const sapgui::Layout& layout, QString* error);
    bool IsEmpty() const { return !root_; }
    const SelectionNode* root() const { return root_.get(); }

    // The condition as SQL over the layout's columns, with "?" for every value; Bind fills them from first.
    QString Sql() const;
    int Bind(Statement& statement, int first) const;

private:
    std::unique_ptr<SelectionNode> root_;
    const sapgui::Layout* layout_ = nullptr;
};

} // namespace sapsim
