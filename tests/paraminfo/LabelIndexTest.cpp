// The label index answers each find as the walk of the nodes in order
// would: the first whose label equals the text with letter case ignored,
// also where letters outside ASCII fold onto ASCII ones, while nodes are
// added and taken out.

#include "paraminfo/LabelIndex.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <random>
#include <vector>

namespace {

struct CNode {
    QString m_strLabel;
};

// The find the index stands for.
const CNode* WalkFind(const QList<CNode*>& nodes, const QString& label)
{
    for (const CNode* pNode : nodes)
        if (pNode && pNode->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
            return pNode;
    return nullptr;
}

bool WalkHasExact(const QList<CNode*>& nodes, const QString& label)
{
    for (const CNode* pNode : nodes)
        if (pNode && pNode->m_strLabel == label)
            return true;
    return false;
}

}  // namespace

TEST(LabelIndex, FindsAsTheWalkInOrderWhateverTheLetterCase)
{
    // Letters with a case, among them the Kelvin sign (folds to "k"), the
    // long s (folds to "s"), the dotted and dotless I, and letters outside
    // ASCII with a case of their own.
    const QStringList letters = {QStringLiteral("k"),      QStringLiteral("K"),      QStringLiteral("\u212A"),
                                 QStringLiteral("s"),      QStringLiteral("S"),      QStringLiteral("\u017F"),
                                 QStringLiteral("i"),      QStringLiteral("I"),      QStringLiteral("\u0130"),
                                 QStringLiteral("\u0131"), QStringLiteral("\u00E9"), QStringLiteral("\u00C9"),
                                 QStringLiteral("_"),      QStringLiteral("1")};
    std::mt19937 rng(0x1abe1u);
    const auto pick = [&rng](qsizetype n) { return std::uniform_int_distribution<qsizetype>(0, n - 1)(rng); };
    const auto label = [&] {
        QString text;
        for (qsizetype k = 1 + pick(3); k > 0; --k)
            text += letters[pick(letters.size())];
        return text;
    };
    int nFound = 0;
    int nNonAsciiFound = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::unique_ptr<CNode>> owned;
        QList<CNode*> nodes;
        for (qsizetype n = pick(30); n > 0; --n) {
            owned.push_back(std::make_unique<CNode>(CNode{label()}));
            nodes.append(pick(10) == 0 ? nullptr : owned.back().get());
        }
        CFirstByLabel<CNode> index(nodes);
        for (int step = 0; step < 40; ++step) {
            switch (pick(4)) {
            case 0:
                if (!nodes.isEmpty()) {
                    CNode* pGone = nodes[pick(nodes.size())];
                    index.Remove(pGone);
                    nodes.removeOne(pGone);
                }
                break;
            case 1:
                owned.push_back(std::make_unique<CNode>(CNode{label()}));
                nodes.append(owned.back().get());
                index.Append(owned.back().get());
                break;
            default: {
                const QString text = label();
                const CNode* pExpected = WalkFind(nodes, text);
                ASSERT_EQ(index.Find(text), pExpected) << qPrintable(text);
                ASSERT_EQ(index.HasExact(text), WalkHasExact(nodes, text)) << qPrintable(text);
                nFound += pExpected != nullptr;
                nNonAsciiFound += pExpected && IsAsciiLabel(text) != IsAsciiLabel(pExpected->m_strLabel);
            }
            }
        }
    }
    // The finds met labels found, and labels found across the ASCII border.
    EXPECT_GT(nFound, 100);
    EXPECT_GT(nNonAsciiFound, 10);
}
