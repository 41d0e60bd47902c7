// An outline read builds only the subtrees it is asked for, yet accepts and
// refuses exactly the documents a whole read does, and what it builds is
// the whole read's tree with the other subtrees emptied.
#include "platform/XmlDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Parts are the elements at depth 3; only "p:keep" keeps its content.
bool KeepPart(const QString& name)
{
    // The prefix is compared as written, not its namespace, so the q:keep element in the cases
    // below is emptied. The same function steers both the outline read and the trimming of the
    // whole tree, so both sides cut by one rule.
    return name == QLatin1String("p:keep");
}

// The whole read's tree with the content of the parts not kept removed.
void EmptyPartsNotKept(const CXmlNode& node, int depth)
{
    for (const CXmlNode& child : node.ChildNodes()) {
        if (child.Type() != EXmlNodeType::Element)
            continue;
        // The caller passes the document node with depth 0, so the root element is depth 1, its
        // sections depth 2 and their children depth 3. The test is therefore true when node is a
        // section.
        if (depth + 1 == 3) {
            CXmlNode part = child;
            // The first child is taken and removed until FirstChild gives a null node, so comments
            // and processing instructions go as well as elements and text. The part itself stays
            // in place with its attributes.
            if (!KeepPart(part.Name()))
                while (CXmlNode grandchild = part.FirstChild())
                    part.RemoveChild(grandchild);
        } else {
            EmptyPartsNotKept(child, depth + 1);
        }
    }
}

QByteArray Deep(int levels)
{
    // The nesting adds to the three elements around it: Deep(200) inside p:r, p:s and p:skip
    // reaches level 203, Deep(300) level 303.
    return QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels);
}

struct ST_CASE {
    const char* what;
    QByteArray text;  // the root's content
    // When true, the expected tree is the whole read's tree left uncut, so even p:skip parts must
    // come back with their content.
    bool whole;       // built whole: a document type declaration
    const char* prolog = "";
};

}  // namespace

TEST(XmlOutline, AcceptsAndBuildsAsAWholeReadDoes)
{
    const QByteArray open = "<p:r xmlns:p='urn:p'>";
    const ST_CASE cases[] = {
        {"parts kept and emptied, text and comments around them",
         "<p:s a='1'>lead<!--c--><p:skip x='y'><p:m><p:i>1</p:i></p:m>in<?pi d?><!--n--></p:skip>"
         "mid<p:keep><p:m><p:i>2</p:i></p:m></p:keep>tail <p:skip/></p:s>\n<p:s/>",
         false},
        {"text between two emptied parts stays two texts", "<p:s>a<p:skip><p:m/></p:skip>b<p:skip>c</p:skip>d</p:s>",
         false},
        {"a kept name deeper inside an emptied part", "<p:s><p:skip><p:keep><p:i>x</p:i></p:keep></p:skip></p:s>",
         false},
        {"a kept part among sections of any name", "<q:s xmlns:q='urn:q'><q:keep/><p:keep><![CDATA[<c>]]></p:keep></q:s>",
         false},
        {"prefixes declared inside an emptied part", "<p:s><p:skip xmlns:z='urn:z'><z:m z:a='1'/></p:skip></p:s>",
         false},
        {"broken after every kept part", "<p:s><p:keep>v</p:keep><p:skip><p:m></p:skip></p:s>", false},
        {"an undeclared prefix inside an emptied part", "<p:s><p:skip><z:m/></p:skip></p:s>", false},
        {"an undeclared entity inside an emptied part", "<p:s><p:skip>&u;</p:skip></p:s>", false},
        {"a bad character reference inside an emptied part", "<p:s><p:skip>&#0;</p:skip></p:s>", false},
        {"too deep inside an emptied part", "<p:s><p:skip>" + Deep(300) + "</p:skip></p:s>", false},
        {"deep but allowed inside an emptied part", "<p:s><p:skip>" + Deep(200) + "</p:skip></p:s>", false},
        {"entities with elements, used in emptied and kept parts",
         "<p:s><p:skip>&e;</p:skip><p:keep>&e;</p:keep>&e;</p:s>", true,
         "<!DOCTYPE p:r [<!ENTITY e '<p:keep>ent</p:keep>'>]>"},
        {"an entity first met inside an emptied part", "<p:s><p:skip>&e;</p:skip><p:skip>&e;</p:skip></p:s>", true,
         "<!DOCTYPE p:r [<!ENTITY e '<p:m>x</p:m>'>]>"},
        {"an external entity inside an emptied part", "<p:s><p:skip>&x;</p:skip></p:s>", true,
         "<!DOCTYPE p:r [<!ENTITY x SYSTEM 'file:///etc/hostname'>]>"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ST_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("case.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(c.prolog) + open + c.text + "</p:r>");
        // QFile buffers what it writes, so the file must be closed before the two loads open it by
        // path.
        file.close();

        CXmlParseError wholeError;
        CXmlParseError outlineError;
        const CXmlDocument whole = CXmlDocument::LoadFile(path, &wholeError);
        const CXmlDocument outline = CXmlDocument::LoadFileOutline(path, 3, &KeepPart, &outlineError);
        // Both reads must agree on acceptance before their trees can be compared. Which way they
        // agree is left open here, so a case passes if both refuse it.
        ASSERT_EQ(outline.IsNull(), whole.IsNull());
        // Only the presence of an error is compared; the two error codes may differ.
        EXPECT_EQ(outlineError.nErrorCode != 0, wholeError.nErrorCode != 0);
        if (whole.IsNull())
            continue;
        // The node from AsNode edits the tree that whole holds, so the ToXml call below already
        // shows the parts emptied.
        if (!c.whole)
            EmptyPartsNotKept(whole.AsNode(), 0);
        EXPECT_EQ(outline.ToXml().toStdString(), whole.ToXml().toStdString());
    }
}

// Texts past libxml2's default bound of 10,000,000 bytes are read, inside
// a part kept and inside one emptied alike: the outline refuses no document
// the whole read takes. Texts split by markup are separate texts.
TEST(XmlOutline, ATextPastTheDefaultBoundIsTakenInsideAnEmptiedPart)
{
    constexpr qsizetype kDefaultBound = 10000000;
    const QByteArray atLimit(kDefaultBound, 'x');
    const struct {
        const char* what;
        QByteArray skipped;
    } cases[] = {
        {"one byte over", atLimit + "x"},
        {"over through a character reference", atLimit + "&#65;"},
        {"over in an element inside the part", "<p:m>" + atLimit + "y</p:m>"},
        {"two texts split by a comment", atLimit + "<!--c-->" + atLimit},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.xml"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The same content stands in a part to be emptied and in a kept one, so one file tests
        // skipping and building it.
        file.write("<p:r xmlns:p='urn:p'><p:s><p:keep>k</p:keep><p:skip>" + c.skipped
                   + "</p:skip><p:keep>" + c.skipped + "</p:keep></p:s></p:r>");
        file.close();
        CXmlParseError wholeError;
        CXmlParseError outlineError;
        EXPECT_FALSE(CXmlDocument::LoadFile(path, &wholeError).IsNull()) << wholeError.strReason.toStdString();
        const CXmlDocument outline = CXmlDocument::LoadFileOutline(path, 3, &KeepPart, &outlineError);
        ASSERT_FALSE(outline.IsNull()) << outlineError.strReason.toStdString();
        const CXmlNode section = outline.DocumentElement().FirstChild();
        ASSERT_EQ(section.ChildCount(), 3);
        // The skipped part keeps its place between the two kept ones but has no children, while
        // the kept part after it still holds more than 10,000,000 characters. That shows reading
        // went on correctly past the long text.
        EXPECT_EQ(section.Child(1).ChildCount(), 0);
        EXPECT_GT(section.Child(2).Text().size(), kDefaultBound);
    }
}

TEST(XmlOutline, AMissingFileFailsAsAWholeReadDoes)
{
    CXmlParseError error;
    // The folder does not exist either, so opening fails before there is anything to parse; the
    // result is a null document and a nonzero code.
    EXPECT_TRUE(CXmlDocument::LoadFileOutline(QStringLiteral("/nonexistent/x.xml"), 3, &KeepPart, &error).IsNull());
    EXPECT_NE(error.nErrorCode, 0);
}
