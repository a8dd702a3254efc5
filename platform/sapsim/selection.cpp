// SPDX-License-Identifier: MIT
#include "platform/sapsim/selection.h"

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text.h"
#include "platform/sapgui/cell.h"
#include "platform/sapsim/storage.h"

#include <algorithm>

namespace sapsim {

namespace {

// Turns the text of a WHERE-like condition into a tree and the tree into SQL with placeholders.
// Selection::Parse drives it: the Lexer cuts the text into tokens, the Parser checks names and
// literals against the layout and builds SelectionNodes, and ShapeOf measures the SQL they would
// give before the tree is accepted. Sql and Bind then walk that tree in the same order, one
// writing a "?" for each value and the other binding it, so literals never enter the statement
// text. Parse has to come first, and a new kind of node needs a case in the shape, SQL and binding
// steps alike.
struct Token {
    enum Kind { Word, String, Number, Symbol, End } kind = End;
    QString text;
};

// Thrown at whatever depth the text proves wrong and caught in Selection::Parse, which turns it
// into a false result with this reason.
struct ParseError {
    QString reason;
};

// Parentheses may nest this deep in the text; the parser recurses once per level.
constexpr int kMaxNesting = 50;
// Predicates and bound values of one selection.
constexpr int kMaxTerms = 10000;
// LIKE patterns are not counted against this limit; kMaxTerms bounds them.
constexpr int kMaxValues = 10000;
// A chain of one operator goes into the statement in groups of this many terms.
constexpr size_t kChunk = 32;
// SQLite's parser overflows its stack from about 30 nested groups (each "x AND (" takes three
// places) and refuses expressions more than 1000 deep; the statement stays well inside both.
constexpr int kMaxSqlNesting = 24;
constexpr int kMaxSqlHeight = 900;

// Holds only a reference to the text, which has to outlive Run.
class Lexer {
public:
    explicit Lexer(const QString& text) : s_(text) {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        while (true) {
            while (i_ < s_.size() && s_[i_].isSpace())
                ++i_;
            if (i_ >= s_.size())
                break;
            tokens.push_back(Next());
        }
        // The closing End token lets the parser look at the current token without a bounds check,
        // even for a text that stops too early.
        tokens.push_back(Token{Token::End, {}});
        return tokens;
    }

private:
    static bool IsNameChar(QChar c)
    {
        // The ASCII test is needed because isLetterOrNumber also accepts letters of other scripts.
        // The slash admits names such as /ABC/FIELD.
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('/'));
    }

    Token Next()
    {
        const QChar c = s_[i_];
        if (c == QLatin1Char('\'')) {
            QString value;
            ++i_;
            while (true) {
                if (i_ >= s_.size())
                    throw ParseError{QStringLiteral("unterminated literal")};
                if (s_[i_] == QLatin1Char('\'')) {
                    // A doubled quote stands for one: 'IT''S' gives IT'S.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                value += s_[i_++];
            }
            return {Token::String, value};
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            ++i_;
            return {Token::Symbol, QString(c)};
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=')) {
            QString op(c);
            ++i_;
            // Takes at most one more character, so "<=" is one symbol. Pairs that mean nothing,
            // such as "==", are refused later by the operator table.
            if (i_ < s_.size() && (s_[i_] == QLatin1Char('<') || s_[i_] == QLatin1Char('>') || s_[i_] == QLatin1Char('=')))
                op += s_[i_++];
            return {Token::Symbol, op};
        }
        // A sign belongs to a number only when a digit or point follows directly; "- 5" ends as an
        // unexpected character.
        const bool sign = (c == QLatin1Char('+') || c == QLatin1Char('-')) && i_ + 1 < s_.size() &&
                          (s_[i_ + 1].isDigit() || s_[i_ + 1] == QLatin1Char('.'));
        if (c.isDigit() || sign || (c == QLatin1Char('.') && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            QString number(c);
            ++i_;
            bool point = c == QLatin1Char('.');
            while (i_ < s_.size() && (s_[i_].isDigit() || (s_[i_] == QLatin1Char('.') && !point))) {
                point = point || s_[i_] == QLatin1Char('.');
                number += s_[i_++];
            }
            // Without this check 12AB would fall apart into the number 12 and the word AB.
            if (i_ < s_.size() && IsNameChar(s_[i_]))
                throw ParseError{QStringLiteral("malformed number")};
            return {Token::Number, number};
        }
        if (IsNameChar(c)) {
            QString word;
            while (i_ < s_.size() && IsNameChar(s_[i_]))
                word += s_[i_++];
            // Keywords and field names thus match in either case, while quoted literals keep
            // theirs.
            return {Token::Word, word.toUpper()};
        }
        throw ParseError{QStringLiteral("unexpected character '%1'").arg(c)};
    }

    const QString& s_;
    int i_ = 0;
};

const QHash<QString, QString>& Operators()
{
    static const QHash<QString, QString> ops = {
        {QStringLiteral("EQ"), QStringLiteral("=")},  {QStringLiteral("="), QStringLiteral("=")},
        {QStringLiteral("NE"), QStringLiteral("<>")}, {QStringLiteral("<>"), QStringLiteral("<>")},
        {QStringLiteral("><"), QStringLiteral("<>")}, {QStringLiteral("GT"), QStringLiteral(">")},
        {QStringLiteral(">"), QStringLiteral(">")},   {QStringLiteral("GE"), QStringLiteral(">=")},
        {QStringLiteral(">="), QStringLiteral(">=")}, {QStringLiteral("=>"), QStringLiteral(">=")},
        {QStringLiteral("LT"), QStringLiteral("<")},  {QStringLiteral("<"), QStringLiteral("<")},
        {QStringLiteral("LE"), QStringLiteral("<=")}, {QStringLiteral("<="), QStringLiteral("<=")},
        {QStringLiteral("=<"), QStringLiteral("<=")},
    };
    return ops;
}

// Recursive descent with one method per binding strength: Condition (OR) calls Term (AND), which
// calls Factor (NOT), then Operand and Predicate. So A = 1 OR B = 2 AND C = 3 becomes an Or node
// holding A and an And node of B and C. Parentheses lead from Operand back to Condition.
class Parser {
public:
    Parser(std::vector<Token> tokens, const sapgui::Layout& layout) : t_(std::move(tokens)), layout_(layout) {}

    std::unique_ptr<SelectionNode> Run()
    {
        auto node = Condition();
        // Catches what a complete condition leaves over, such as the B in "A = 1 B = 2" or a
        // surplus closing parenthesis.
        if (Peek().kind != Token::End)
            throw ParseError{QStringLiteral("unexpected '%1'").arg(Peek().text)};
        return node;
    }

private:
    const Token& Peek() const { return t_[pos_]; }
    // Stays on the End token instead of moving past it, so Peek remains valid after each Take.
    Token Take() { return t_[pos_ < t_.size() - 1 ? pos_++ : pos_]; }
    bool IsWord(const char* w) const { return Peek().kind == Token::Word && Peek().text == QLatin1String(w); }
    bool IsSymbol(const char* s) const { return Peek().kind == Token::Symbol && Peek().text == QLatin1String(s); }
    void Expect(const char* s)
    {
        if (!IsSymbol(s))
            throw ParseError{QStringLiteral("'%1' expected").arg(QLatin1String(s))};
        Take();
    }

    // a OP b OP c is one node; a parenthesised chain of the same operator joins it.
    static void Append(SelectionNode& chain, std::unique_ptr<SelectionNode> child)
    {
        if (child->kind != chain.kind) {
            chain.children.push_back(std::move(child));
            return;
        }
        // One level is enough: the child was built through Append too, so none of its own children
        // has its kind.
        for (auto& grandchild : child->children)
            chain.children.push_back(std::move(grandchild));
    }

    template <typename Next>
    std::unique_ptr<SelectionNode> Chain(SelectionNode::Kind kind, const char* word, Next next)
    {
        auto first = (this->*next)();
        // A lone operand is passed up without a node of its own. Redundant parentheses, as in ((A
        // = 1)), therefore add no nesting to the SQL.
        if (!IsWord(word))
            return first;
        auto node = std::make_unique<SelectionNode>();
        node->kind = kind;
        Append(*node, std::move(first));
        while (IsWord(word)) {
            Take();
            Append(*node, (this->*next)());
        }
        return node;
    }

    std::unique_ptr<SelectionNode> Condition() { return Chain(SelectionNode::Or, "OR", &Parser::Term); }
    std::unique_ptr<SelectionNode> Term() { return Chain(SelectionNode::And, "AND", &Parser::Factor); }

    // NOT NOT x is x.
    static std::unique_ptr<SelectionNode> Negate(std::unique_ptr<SelectionNode> inner)
    {
        // Reached by forms such as NOT (NOT A = 1), where the inner NOT is already a node.
        if (inner->kind == SelectionNode::Not)
            return std::move(inner->children.front());
        auto node = std::make_unique<SelectionNode>();
        node->kind = SelectionNode::Not;
        node->children.push_back(std::move(inner));
        return node;
    }

    std::unique_ptr<SelectionNode> Factor()
    {
        bool negated = false;
        // A loop, so that a long run of NOTs costs no stack; only whether their number is odd
        // matters.
        while (IsWord("NOT")) {
            Take();
            negated = !negated;
        }
        auto node = Operand();
        return negated ? Negate(std::move(node)) : std::move(node);
    }

    std::unique_ptr<SelectionNode> Operand()
    {
        if (IsSymbol("(")) {
            Take();
            // Counts open parentheses only and is taken back after the closing one, so groups side
            // by side do not add up.
            if (++nesting_ > kMaxNesting)
                throw ParseError{QStringLiteral("parentheses nested deeper than %1").arg(kMaxNesting)};
            auto node = Condition();
            Expect(")");
            --nesting_;
            return node;
        }
        if (Peek().kind != Token::Word)
            throw ParseError{QStringLiteral("field name expected")};
        const QString name = Take().text;
        const int field = layout_.IndexOf(name);
        if (field < 0)
            throw ParseError{QStringLiteral("unknown field %1").arg(name)};
        // Handles NOT after the field name, as in A NOT IN (1, 2), by wrapping the positive
        // predicate in a Not node. With a leading NOT as well, the two cancel out.
        bool negated = false;
        if (IsWord("NOT")) {
            Take();
            negated = true;
        }
        auto node = Predicate(field);
        return negated ? Negate(std::move(node)) : std::move(node);
    }

    std::unique_ptr<SelectionNode> Predicate(int field)
    {
        if (++terms_ > kMaxTerms)
            throw ParseError{QStringLiteral("more than %1 conditions").arg(kMaxTerms)};
        auto node = std::make_unique<SelectionNode>();
        node->field = field;
        if (IsWord("BETWEEN")) {
            Take();
            node->kind = SelectionNode::Between;
            node->values << Literal(field);
            // This AND is consumed here, before Chain can take it for a connective: in A BETWEEN 1
            // AND 5 AND B = 2 only the second AND joins conditions.
            if (!IsWord("AND"))
                throw ParseError{QStringLiteral("AND expected in BETWEEN")};
            Take();
            node->values << Literal(field);
            return node;
        }
        if (IsWord("LIKE")) {
            Take();
            // A pattern must be quoted and skips Literal, since padding or number conversion by
            // field type would spoil its wildcards.
            if (Peek().kind != Token::String)
                throw ParseError{QStringLiteral("pattern expected after LIKE")};
            node->kind = SelectionNode::Like;
            node->values << rt::RTrim(Take().text);
            return node;
        }
        if (IsWord("IN")) {
            Take();
            node->kind = SelectionNode::In;
            Expect("(");
            // The first value is read unconditionally, so an empty list "IN ()" is refused.
            node->values << Literal(field);
            while (IsSymbol(",")) {
                Take();
                node->values << Literal(field);
            }
            Expect(")");
            return node;
        }
        const Token op = Take();
        if (!(op.kind == Token::Word || op.kind == Token::Symbol) || !Operators().contains(op.text))
            throw ParseError{QStringLiteral("operator expected")};
        node->kind = SelectionNode::Compare;
        node->op = Operators().value(op.text);
        node->values << Literal(field);
        return node;
    }

    QString Literal(int field)
    {
        if (++values_ > kMaxValues)
            throw ParseError{QStringLiteral("more than %1 values").arg(kMaxValues)};
        const Token t = Take();
        if (t.kind != Token::String && t.kind != Token::Number)
            throw ParseError{QStringLiteral("literal expected")};
        const sapgui::FieldDef& f = layout_.field(field);
        const QString value = rt::RTrim(t.text);
        if (f.type == sapgui::AbapType::Numc) {
            bool digits = !value.trimmed().isEmpty();
            for (QChar c : value.trimmed())
                digits = digits && c.isDigit();
            // Pads to the stored width: 12 for a field of length 8 becomes 00000012. A value with
            // other characters, or one too long, is compared as it stands.
            if (digits && value.trimmed().size() <= f.length)
                return value.trimmed().rightJustified(f.length, QLatin1Char('0'));
            return value;
        }
        if (sapgui::IsNumeric(f.type)) {
            try {
                return sapgui::ToInternal(f, value, rt::LocaleProfile::EnglishUS());
            } catch (const rt::RuntimeError&) {
                // Parse catches only ParseError, so a failed conversion is translated to make it a
                // refused selection and not an exception for the caller.
                throw ParseError{QStringLiteral("'%1' is no number for %2").arg(value, f.name)};
            }
        }
        return value;
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    const sapgui::Layout& layout_;
    int nesting_ = 0;
    int terms_ = 0;
    int values_ = 0;
};

// How deep the statement nests its groups and how deep SQLite's expression tree for it grows.
struct SqlShape {
    int nesting = 0;
    int height = 0;
};

// Children first..last of a chain: one group of at most kChunk terms, or a group of such groups.
template <typename Each>
void ForEachGroup(size_t first, size_t last, Each each)
{
    // The step becomes the smallest power of kChunk that needs no more than kChunk groups. 100
    // terms give step 32 and the groups 0-32, 32-64, 64-96 and 96-100; the callback splits each
    // again until the step is 1 and it receives single terms.
    size_t step = 1;
    while ((last - first + step - 1) / step > kChunk)
        step *= kChunk;
    for (size_t s = first; s < last; s += step)
        each(s, std::min(s + step, last), step == 1);
}

SqlShape ShapeOf(const SelectionNode& node);

SqlShape ChainShape(const SelectionNode& node, size_t first, size_t last)
{
    SqlShape shape;
    int terms = 0;
    ForEachGroup(first, last, [&](size_t a, size_t b, bool single) {
        const SqlShape inner = single ? ShapeOf(*node.children[a]) : ChainShape(node, a, b);
        shape.nesting = std::max(shape.nesting, inner.nesting);
        shape.height = std::max(shape.height, inner.height);
        ++terms;
    });
    // A flat a OR b OR c grows the expression tree by one level per term: three comparisons give
    // nesting 1 and height 2 + 3 = 5. 1024 comparisons become 32 groups of 32, with nesting 2 and
    // height 2 + 32 + 32 = 66, where one flat chain would reach 1026.
    return {shape.nesting + 1, shape.height + terms};
}

SqlShape ShapeOf(const SelectionNode& node)
{
    switch (node.kind) {
    case SelectionNode::And:
    case SelectionNode::Or:
        return ChainShape(node, 0, node.children.size());
    case SelectionNode::Not: {
        const SqlShape inner = ShapeOf(*node.children[0]);
        return {inner.nesting + 1, inner.height + 1};
    }
    default:
        // A single predicate opens no group and is an operator above its operands, hence two
        // levels.
        return {0, 2};
    }
}

void AppendSql(const SelectionNode& node, const sapgui::Layout& layout, QString& sql);

// Splits the chain through ForEachGroup just as ChainShape does. The two must stay in step, or the
// limits would be checked against a shape other than the one written.
void AppendChain(const SelectionNode& node, size_t first, size_t last, const sapgui::Layout& layout, QString& sql)
{
    const QString op = node.kind == SelectionNode::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    sql += QLatin1Char('(');
    ForEachGroup(first, last, [&](size_t a, size_t b, bool single) {
        if (a > first)
            sql += op;
        if (single)
            AppendSql(*node.children[a], layout, sql);
        else
            AppendChain(node, a, b, layout, sql);
    });
    sql += QLatin1Char(')');
}

void AppendSql(const SelectionNode& node, const sapgui::Layout& layout, QString& sql)
{
    switch (node.kind) {
    case SelectionNode::And:
    case SelectionNode::Or:
        AppendChain(node, 0, node.children.size(), layout, sql);
        return;
    case SelectionNode::Not:
        sql += QStringLiteral("NOT (");
        AppendSql(*node.children[0], layout, sql);
        sql += QLatin1Char(')');
        return;
    default:
        break;
    }
    const QString column = QuoteName(layout.field(node.field).name);
    switch (node.kind) {
    case SelectionNode::Compare:
        sql += column + QLatin1Char(' ') + node.op + QStringLiteral(" ?");
        break;
    case SelectionNode::Between:
        sql += column + QStringLiteral(" BETWEEN ? AND ?");
        break;
    case SelectionNode::Like:
        sql += column + QStringLiteral(" LIKE ?");
        break;
    case SelectionNode::In: {
        QStringList marks;
        for (int i = 0; i < node.values.size(); ++i)
            marks << QStringLiteral("?");
        sql += column + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        break;
    }
    default:
        break;
    }
}

// Visits nodes in the order AppendSql writes their placeholders, from left to right. A node has
// either children or values, so the two loops never mix. Answers the index after the last value
// bound.
int BindNode(const SelectionNode& node, const sapgui::Layout& layout, Statement& statement, int index)
{
    for (const auto& child : node.children)
        index = BindNode(*child, layout, statement, index);
    for (const QString& value : node.values) {
        // A pattern is bound as plain text; other values are bound according to the type of their
        // field.
        if (node.kind == SelectionNode::Like)
            statement.Bind(index++, value);
        else
            BindInternal(statement, index++, layout.field(node.field), value);
    }
    return index;
}

} // namespace

// Keeps a pointer to the layout, which must stay alive as long as Sql and Bind are used. After a
// false result the selection is empty and would restrict nothing, so the caller has to check the
// result before building a statement.
bool Selection::Parse(const QString& text, const sapgui::Layout& layout, QString* error)
{
    root_.reset();
    layout_ = &layout;
    if (text.trimmed().isEmpty())
        return true;
    try {
        root_ = Parser(Lexer(text).Run(), layout).Run();
        // The limit on parentheses in the text does not cover this: NOT and the splitting of long
        // chains add groups of their own.
        const SqlShape shape = ShapeOf(*root_);
        if (shape.nesting > kMaxSqlNesting || shape.height > kMaxSqlHeight)
            throw ParseError{QStringLiteral("nested too deeply")};
        return true;
    } catch (const ParseError& e) {
        // Needed when the shape check throws, because root_ then already holds the refused tree.
        root_.reset();
        if (error)
            *error = e.reason;
        return false;
    }
}

QString Selection::Sql() const
{
    QString sql;
    if (root_)
        AppendSql(*root_, *layout_, sql);
    return sql;
}

// An empty selection binds nothing and hands back the index it was given, so the caller can go on
// numbering either way.
int Selection::Bind(Statement& statement, int first) const
{
    return root_ ? BindNode(*root_, *layout_, statement, first) : first;
}

} // namespace sapsim
