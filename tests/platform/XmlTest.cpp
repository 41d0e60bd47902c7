// The XML wrapper on its own: reading, selections, writing, validation and
// the content-handler walk.

#include "platform/StrToUL.h"
#include "platform/XmlContentHandler.h"
#include "platform/XmlDocument.h"
#include "platform/XmlSchema.h"
#include "platform/XmlText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

namespace {

CXmlDocument Parse(const QByteArray& text)
{
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // After a failure the caller goes on with a null document, and the parser's reason is already
    // in the log.
    CXmlParseError error;
    CXmlDocument document = CXmlDocument::LoadXml(text, &error);
    EXPECT_FALSE(document.IsNull()) << error.strReason.toStdString();
    return document;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes and no failure of its own, so callers have to
    // compare the result with what they expect.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it. Opening with WriteOnly
    // alone truncates, so tests can reuse one path for many texts, and the file is closed when the
    // helper returns, before anything reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The three p:value elements hold padded text, a lone newline and nothing at all, while the
// indentation around them is layout. That makes one sample cover both blank text that must stay
// and blank text that must go.
const char kSampleXml[] =
    "<?xml version='1.0' encoding='utf-8'?>\n"
    "<p:root xmlns:p='urn:sample' a='1' b='two'>\n"
    "  <p:first label='x'>\n"
    "    <p:value>  spaced  </p:value>\n"
    "    <p:value>\n</p:value>\n"
    "    <p:value></p:value>\n"
    "  </p:first>\n"
    "  <!-- a comment -->\n"
    "  <p:second label='y'>text &amp; more<![CDATA[<raw>]]></p:second>\n"
    "</p:root>\n";

}  // namespace

TEST(XmlRead, BlankTextBetweenElementsIsDroppedAndValueTextStays)
{
    CXmlDocument document = Parse(kSampleXml);
    CXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.Name(), QStringLiteral("p:root"));
    EXPECT_EQ(root.LocalName(), QStringLiteral("root"));
    EXPECT_EQ(root.NamespaceUri(), QStringLiteral("urn:sample"));
    // The three children are p:first, the comment and p:second; the four runs of indentation
    // between and around them are gone.
    ASSERT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.Child(0).Name(), QStringLiteral("p:first"));
    EXPECT_EQ(root.Child(1).Type(), EXmlNodeType::Comment);
    EXPECT_EQ(root.Child(1).Name(), QStringLiteral("#comment"));
    EXPECT_EQ(root.Child(2).Name(), QStringLiteral("p:second"));
    // An index past the last child gives a null node, not an exception.
    EXPECT_TRUE(root.Child(3).IsNull());

    const QList<CXmlNode> values = root.Child(0).ChildNodes();
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[0].Text(), QStringLiteral("  spaced  "));
    // The newline is the only content of its element, so it counts as a value and stays as one
    // text child. The empty element next to it gets no text child at all.
    EXPECT_EQ(values[1].Text(), QStringLiteral("\n"));
    EXPECT_EQ(values[1].ChildCount(), 1);
    EXPECT_EQ(values[2].Text(), QString());
    EXPECT_EQ(values[2].ChildCount(), 0);
    // Text joins the ordinary text and the CDATA section, with the entity resolved: "text & more"
    // followed by "<raw>".
    EXPECT_EQ(root.Child(2).Text(), QStringLiteral("text & more<raw>"));
    EXPECT_EQ(root.Child(2).FirstChild().Name(), QStringLiteral("#text"));
    // The two sides are separate handles reached by different routes; equality means that they
    // refer to the same node.
    EXPECT_EQ(values[0].Parent(), root.Child(0));
}

// Blank text is left out as the document is parsed, by one rule: blank
// text in an element that has a child other than text goes, whatever its
// place among the children, and the whole content of any other element
// stays, however blank. A document with a type declaration loses the same
// text after the parse: both roads give one tree, the outline read too.
TEST(XmlRead, LayoutTextIsLeftOutByOneRuleWhileParsing)
{
    // The long run is tried as the whole content, beside an element and beside a letter, so the
    // decision to keep or drop it must hold for all 5000 blanks together.
    const QByteArray longBlank(5000, ' ');
    const QByteArray cases[] = {
        kSampleXml,
        "<r>\n  <a> </a>\n  <b>\r\n</b>\n</r>",
        "<r><a>text<b/>  </a><c>  text  <d/>\n</c></r>",
        "<r><a>  <!--c-->  </a><b>x<!--c-->\t</b><c><?pi d?> </c><d> <?pi?></d></r>",
        "<r><a>&#32;&#13;&#10;</a><b>&#32;<e/>&#13;</b><c><![CDATA[  ]]></c><d><![CDATA[ ]]><e/></d></r>",
        "<r><a>" + longBlank + "</a><b>" + longBlank + "<e/>" + longBlank + "</b><c>" + longBlank + "x" + longBlank
            + "</c></r>",
        "<r><a>  x</a><b>x  </b><c>\n<e>\n</e>\n<e>\n<f/>\n</e>\n</c></r>",
        "<r><a>&amp;  </a><b>  &lt;<e/></b></r>",
        "<r>\n</r>",
        "<r/>",
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("layout.xml"));
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.left(80).constData());
        const QByteArray filtered = Parse(text).ToXml();
        QByteArray declared = text;
        // A document type declaration may not stand before the XML declaration, so it goes in
        // right after the "?>" when there is one and at position 0 otherwise. Its name need not
        // match the root, since nothing is validated here.
        declared.insert(text.startsWith("<?xml") ? text.indexOf("?>") + 2 : 0, "<!DOCTYPE r>");
        QByteArray afterwards = Parse(declared).ToXml();
        ASSERT_TRUE(afterwards.startsWith("<!DOCTYPE r>\n"));
        // sizeof counts the closing zero of the literal, hence the minus one: 13 bytes are cut.
        // What remains must equal the output for the undeclared text byte for byte.
        afterwards.remove(0, qsizetype(sizeof "<!DOCTYPE r>\n") - 1);
        EXPECT_EQ(filtered.toStdString(), afterwards.toStdString());
        WriteFile(path, text);
        // The callback keeps every part, so the outline read has nothing to empty and must give
        // the same tree as the plain read.
        const CXmlDocument outline =
            CXmlDocument::LoadFileOutline(path, 2, [](const QString&) { return true; });
        ASSERT_FALSE(outline.IsNull());
        EXPECT_EQ(outline.ToXml().toStdString(), filtered.toStdString());
    }
    // The layout text of the sample is gone, its blank values are not.
    EXPECT_FALSE(Parse(kSampleXml).ToXml().contains("\n  <"));
    EXPECT_TRUE(Parse(kSampleXml).ToXml().contains("<p:value>\n</p:value>"));
}

TEST(XmlRead, Attributes)
{
    // The newline in label is written as a character reference because a literal one would be
    // normalized to a space in an attribute value.
    CXmlNode root = Parse("<p:r xmlns:p='urn:p' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                          "xsi:schemaLocation='urn:p s.xsd' label='a&#10;b' z=''/>")
                        .DocumentElement();
    EXPECT_TRUE(root.HasAttribute(QStringLiteral("label")));
    EXPECT_EQ(root.Attribute(QStringLiteral("label")), QStringLiteral("a\nb"));
    EXPECT_EQ(root.Attribute(QStringLiteral("xsi:schemaLocation")), QStringLiteral("urn:p s.xsd"));
    // Lookup goes by the qualified name: an attribute written with a prefix is not found by its
    // local name alone.
    EXPECT_FALSE(root.HasAttribute(QStringLiteral("schemaLocation")));
    EXPECT_TRUE(root.HasAttribute(QStringLiteral("z")));
    EXPECT_FALSE(root.HasAttribute(QStringLiteral("missing")));
    // A missing attribute and an empty one such as z both compare equal to an empty string, so
    // HasAttribute is what tells them apart.
    EXPECT_EQ(root.Attribute(QStringLiteral("missing")), QString());
    const QList<CXmlAttribute> attributes = root.Attributes();
    ASSERT_EQ(attributes.size(), 3);  // namespace declarations are not attributes
    // The list follows document order: xsi:schemaLocation, label, z. The xmlns attributes in front
    // of them take up no index.
    EXPECT_EQ(attributes[0].strName, QStringLiteral("xsi:schemaLocation"));
    EXPECT_EQ(attributes[0].strLocalName, QStringLiteral("schemaLocation"));
    EXPECT_EQ(attributes[0].strNamespaceUri, QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    EXPECT_EQ(attributes[1].strName, QStringLiteral("label"));
    EXPECT_EQ(attributes[2].strValue, QString());
}

TEST(XmlRead, ParseErrorsAreReportedNotThrown)
{
    const QByteArray broken[] = {
        "",
        "<a>",
        "<a></b>",
        "<p:a/>",  // undeclared prefix
        "<a/><b/>",
        "<a x='1' x='2'/>",
        "\xff\xfe<",
    };
    // The cases fail at different stages: no input, unclosed or mismatched tags, an unbound
    // prefix, a second root, a repeated attribute and bytes in no valid encoding. Each must give a
    // null document, a nonzero code and a reason in words.
    for (const auto& text : broken) {
        CXmlParseError error;
        const CXmlDocument document = CXmlDocument::LoadXml(text, &error);
        EXPECT_TRUE(document.IsNull()) << text.constData();
        EXPECT_NE(error.nErrorCode, 0) << text.constData();
        EXPECT_FALSE(error.strReason.isEmpty()) << text.constData();
    }
    CXmlParseError error;
    EXPECT_TRUE(CXmlDocument::LoadXml("<a>\n<b>\n</a>", &error).IsNull());
    EXPECT_EQ(error.nLine, 3);

    EXPECT_TRUE(CXmlDocument::LoadFile(QStringLiteral("/no/such/file.xml"), &error).IsNull());
    EXPECT_NE(error.nErrorCode, 0);

    // A successful load clears an earlier error.
    EXPECT_FALSE(CXmlDocument::LoadXml("<a/>", &error).IsNull());
    // The error object still holds the failed file load from above, so this shows that a caller
    // may reuse one object for several loads.
    EXPECT_EQ(error.nErrorCode, 0);
}

// A text of any length a value may have is read whole, what follows it
// too. A parse that records an error after a well-formed start (here a
// text too long for a document with a type declaration, which keeps
// libxml2's bound) refuses the document with words, never a part of it.
TEST(XmlRead, LongTextsAreReadWholeAndAnyRecordedErrorRefuses)
{
    QByteArray lines;
    // The carriage return is a character reference because a literal CR LF would be read as a
    // single LF. Each line is 16 bytes in the file and 12 characters in the value, which gives the
    // 12,000,000 expected below.
    for (int i = 0; i < 1'000'000; ++i)
        lines += "line text &#13;\n";
    const QByteArray oneLine(11'000'000, 'v');
    const struct {
        const char* what;
        QByteArray prolog;
        QByteArray value;
        qsizetype nLength;  // of the value read; 0: refused
    } cases[] = {
        {"1,000,000 CR LF lines", "", lines, 12'000'000},
        {"one line of 11 MB", "", oneLine, 11'000'000},
        {"a type declaration, then lines past its bound", "<!DOCTYPE r [<!ENTITY e 'x'>]>", lines, 0},
        {"a type declaration, then a line past its bound", "<!DOCTYPE r [<!ENTITY e 'x'>]>", oneLine, 0},
        {"a type declaration and a short text", "<!DOCTYPE r [<!ENTITY e 'x'>]>", "&e;", 1},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.xml"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.prolog + "<r><a>" + c.value + "</a><b>after</b><c/></r>\n");
        CXmlParseError error;
        const CXmlDocument document = CXmlDocument::LoadFile(path, &error);
        // A refused case must yield no document at all, not the part read before the bound was
        // hit, and must still explain itself.
        if (c.nLength == 0) {
            EXPECT_TRUE(document.IsNull());
            EXPECT_NE(error.nErrorCode, 0);
            EXPECT_FALSE(error.strReason.isEmpty());
            continue;
        }
        ASSERT_FALSE(document.IsNull()) << error.strReason.toStdString();
        const CXmlNode root = document.DocumentElement();
        // The elements after the long text are checked too, because a parse that stopped inside it
        // could still leave a tree that looks complete.
        ASSERT_EQ(root.ChildCount(), 3);
        EXPECT_EQ(root.Child(0).Text().size(), c.nLength);
        EXPECT_EQ(root.Child(1).Text(), QStringLiteral("after"));
    }
}

// Files are parsed as the parser reads them, a piece at a time; the result
// and every detail of a failure must be those of the same text in memory.
TEST(XmlRead, AFileReadsAsItsTextDoes)
{
    const QByteArray longValue(9000, 'v');  // beyond one read of the file
    // Besides sound documents the list holds a byte-order mark, a declared single-byte encoding,
    // an unknown encoding, a cut UTF-8 sequence and an undefined entity. Several errors stand
    // after 9000 characters, so they are met only after a later piece of the file has been read.
    const QByteArray texts[] = {
        kSampleXml,
        "",
        "   ",
        "<a>",
        "<a></b>",
        "<p:a/>",
        "\xff\xfe<",
        "\xef\xbb\xbf<r>bom</r>",
        "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xe4</r>",
        "<?xml version='1.0' encoding='no-such-encoding'?><r/>",
        "<r>\xc3</r>",
        "<!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;&f;</r>",
        "<r><a>" + longValue + "</a><b>short</b></r>",
        "<r><a>" + longValue + "</a>\n<b>unclosed</r>",
        "<r>" + longValue + "&#0;</r>",
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.left(60).constData());
        WriteFile(path, text);
        // The two reads need their own error objects, otherwise the second load would overwrite
        // the details of the first and the comparison would prove nothing.
        CXmlParseError fromMemory;
        CXmlParseError fromFile;
        const CXmlDocument a = CXmlDocument::LoadXml(text, &fromMemory);
        const CXmlDocument b = CXmlDocument::LoadFile(path, &fromFile);
        EXPECT_EQ(a.IsNull(), b.IsNull());
        // This also runs when both documents are null, so ToXml is called on refused documents as
        // well and must give the same result for both.
        EXPECT_EQ(a.ToXml(), b.ToXml());
        EXPECT_EQ(fromMemory.nErrorCode, fromFile.nErrorCode);
        EXPECT_EQ(fromMemory.nLine, fromFile.nLine);
        // Line and column must not depend on where one piece of the file ends and the next begins.
        EXPECT_EQ(fromMemory.nColumn, fromFile.nColumn);
        EXPECT_EQ(fromMemory.strReason, fromFile.strReason);
    }
}

// Short texts live inside their nodes once read; changing, extending,
// removing and freeing them works as for any other text.
TEST(XmlRead, ShortTextsCanBeChangedAndFreed)
{
    CXmlDocument document = Parse("<r a='1'><s>x</s><t>y</t><u>z</u><v>0123456789abcdefghij</v></r>");
    CXmlNode root = document.DocumentElement();
    // The text node goes from one character to 40. The steps below cover the other changes:
    // replacing through the parent element, removing the text node, changing an attribute and
    // shrinking 20 characters to one.
    root.Child(0).FirstChild().SetText(QStringLiteral("a text longer than the node itself holds"));
    root.Child(1).SetText(QStringLiteral("w"));
    root.Child(2).RemoveChild(root.Child(2).FirstChild());
    root.SetAttribute(QStringLiteral("a"), QStringLiteral("22"));
    root.Child(3).FirstChild().SetText(QStringLiteral("k"));
    // Serializing afterwards visits each changed node once more, and u appears as an empty tag
    // because its only child was removed.
    EXPECT_EQ(document.ToXml(),
              QByteArray("<r a=\"22\"><s>a text longer than the node itself holds</s><t>w</t><u/><v>k</v></r>\n"));
}

TEST(XmlRead, EntitiesAndEncodings)
{
    // One reference is hexadecimal and the other decimal: 0x65E5 and 26412, which is 0x672C, are
    // the two characters expected.
    CXmlDocument document = Parse("<!DOCTYPE r [<!ENTITY e 'expanded'>]><r>&e; &#x65E5;&#26412;</r>");
    EXPECT_EQ(document.DocumentElement().Text(), QStringLiteral("expanded 日本"));
    const QByteArray latin1 = "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xe4</r>";
    // The byte 0xE4 alone is not valid UTF-8; it reads as one letter only because the declared
    // encoding is applied.
    EXPECT_EQ(Parse(latin1).DocumentElement().Text(), QStringLiteral("ä"));
}

TEST(XmlRead, ANodeKeepsItsDocumentAlive)
{
    CXmlNode kept;
    {
        CXmlDocument document = Parse(kSampleXml);
        // Only this handle leaves the block. The document object is destroyed at the closing
        // brace, yet the node's attributes, its parent and the entire tree must remain reachable
        // through it.
        kept = document.DocumentElement().Child(2);
    }
    EXPECT_EQ(kept.Attribute(QStringLiteral("label")), QStringLiteral("y"));
    EXPECT_EQ(kept.Parent().Name(), QStringLiteral("p:root"));
    EXPECT_EQ(kept.OwnerDocument().DocumentElement().ChildCount(), 3);
}

TEST(XmlSelect, PrefixesAndResults)
{
    CXmlDocument document = Parse(kSampleXml);
    CXmlNode root = document.DocumentElement();
    // Unbound prefix: the expression cannot be evaluated.
    EXPECT_THROW(root.SelectSingleNode(QStringLiteral("./p:first")), CXmlError);

    // The prefix used in expressions is bound here on the document and not taken from the xmlns
    // attribute in the text, which is why the same expression threw just above.
    document.RegisterNamespace(QStringLiteral("p"), root.NamespaceUri());
    EXPECT_EQ(document.SelectionNamespaces(), QStringLiteral("xmlns:p='urn:sample'"));
    EXPECT_EQ(root.SelectSingleNode(QStringLiteral("./p:first")).Attribute(QStringLiteral("label")),
              QStringLiteral("x"));
    EXPECT_EQ(root.SelectSingleNode(QStringLiteral("./p:second[@label='y']")).Text(),
              QStringLiteral("text & more<raw>"));
    // An expression that is valid but matches nothing gives a null node; exceptions are kept for
    // expressions that cannot be evaluated.
    EXPECT_TRUE(root.SelectSingleNode(QStringLiteral("./p:second[@label='z']")).IsNull());
    // In XPath 1.0 a name without a prefix means no namespace, so it does not match p:first even
    // though the local name is the same.
    EXPECT_TRUE(root.SelectSingleNode(QStringLiteral("./first")).IsNull());  // no namespace: no match
    EXPECT_EQ(root.SelectNodes(QStringLiteral(".//p:value")).size(), 3);
    // The union names p:value first, yet the result comes in document order, so p:first, which
    // encloses the values, is at index 0.
    EXPECT_EQ(root.SelectNodes(QStringLiteral("//p:value|//p:first"))[0].Name(), QStringLiteral("p:first"));
    // Relative to another context node.
    CXmlNode first = root.Child(0);
    EXPECT_EQ(first.SelectNodes(QStringLiteral("./p:value")).size(), 3);
    // An attribute can be selected as a node of its own, and its value is then read through Text.
    EXPECT_EQ(first.SelectSingleNode(QStringLiteral("@label")).Text(), QStringLiteral("x"));
    EXPECT_EQ(first.SelectSingleNode(QStringLiteral("@label")).Type(), EXmlNodeType::Attribute);
    // Namespace nodes are left out of the result instead of being returned or causing an error,
    // although a declaration is in scope here.
    EXPECT_TRUE(first.SelectNodes(QStringLiteral("namespace::*")).isEmpty());

    EXPECT_THROW(root.SelectNodes(QStringLiteral("./p:first[")), CXmlError);
    // The expression is valid XPath but yields a number. Selection needs a set of nodes, so it
    // throws just as the syntax error above does.
    EXPECT_THROW(root.SelectNodes(QStringLiteral("count(*)")), CXmlError);
    try {
        root.SelectNodes(QStringLiteral("]"));
        // Reached only if the call above did not throw, so a silent success counts as a failure.
        ADD_FAILURE();
    } catch (const CXmlError& e) {
        EXPECT_EQ(e.Status(), XML_E_XPATH);
    }
}

TEST(XmlSelect, SelectionNamespacesInMsxmlForm)
{
    CXmlDocument document = Parse("<a xmlns='urn:a'><b xmlns='urn:b'/></a>");
    // Two spaces between the bindings and either kind of quote are accepted. The prefixes x and y
    // are free choices, needed because the document's default namespaces cannot be addressed by
    // bare names.
    document.SetSelectionNamespaces(QStringLiteral("xmlns:x='urn:a'  xmlns:y=\"urn:b\""));
    EXPECT_EQ(document.DocumentElement().SelectNodes(QStringLiteral("/x:a/y:b")).size(), 1);
    document.RegisterNamespace(QStringLiteral("p"), QString());
    // The new binding is added after those already set, and an empty URI is kept in the list; the
    // prefix then matches neither element, since both are in a namespace.
    EXPECT_TRUE(document.SelectionNamespaces().endsWith(QStringLiteral(" xmlns:p=''")));
    EXPECT_TRUE(document.DocumentElement().SelectNodes(QStringLiteral("p:b")).isEmpty());
    EXPECT_THROW(document.SetSelectionNamespaces(QStringLiteral("xmlns:x=urn:a")), CXmlError);
    EXPECT_THROW(document.SetSelectionNamespaces(QStringLiteral("garbage")), CXmlError);
    // An empty string removes the bindings, so the prefix x is unbound again and the expression
    // that worked above can no longer be evaluated.
    document.SetSelectionNamespaces(QString());
    EXPECT_THROW(document.DocumentElement().SelectNodes(QStringLiteral("/x:a")), CXmlError);
}

TEST(XmlWrite, DocumentWithDeclarationAndOrderedAttributes)
{
    CXmlDocument document = CXmlDocument::Create();
    CXmlNode root = document.CreateElement(QStringLiteral("p:profile"));
    // The prefixed attribute is set before its prefix is declared, and the output must keep the
    // order in which the attributes were set.
    root.SetAttribute(QStringLiteral("xsi:schemaLocation"), QStringLiteral("urn:t "));
    root.SetAttribute(QStringLiteral("xmlns:p"), QStringLiteral("urn:t"));
    root.SetAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    document.AppendChild(root);
    // The processing instruction is put in front of a root that is already linked. Its data starts
    // with a space that is kept, hence the two spaces after "<?xml" in the expected bytes.
    document.InsertBefore(
        document.CreateProcessingInstruction(QStringLiteral("xml"), QStringLiteral(" version='1.0' encoding='utf-8'")),
        root);
    CXmlNode section = document.CreateElement(QStringLiteral("p:file"));
    section.SetAttribute(QStringLiteral("label"), QStringLiteral("a<b & \"c\"\n\t\r'"));
    root.AppendChild(section);
    CXmlNode item = document.CreateElement(QStringLiteral("p:item"));
    item.AppendChild(document.CreateTextNode(QStringLiteral("x<y & z > \"q\" 日本\r\n")));
    section.AppendChild(item);
    section.AppendChild(document.CreateElement(QStringLiteral("p:item")));
    // Setting an existing name replaces the value and adds no second attribute, so none of the
    // special characters given first appear in the output.
    section.SetAttribute(QStringLiteral("label"), QStringLiteral("L"));  // replaced in place

    // In text, <, > and & are escaped while quotes stay as they are. The carriage return is
    // written as a reference, because a literal one would be lost to line-end normalization on
    // reading; the line feed may stay literal.
    const QByteArray expected =
        "<?xml  version='1.0' encoding='utf-8'?>\n"
        "<p:profile xsi:schemaLocation=\"urn:t \" xmlns:p=\"urn:t\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<p:file label=\"L\"><p:item>x&lt;y &amp; z &gt; \"q\" \xe6\x97\xa5\xe6\x9c\xac&#13;\n</p:item><p:item/>"
        "</p:file></p:profile>\n";
    EXPECT_EQ(document.ToXml(), expected);

    // Saved and read back: the same text, the declaration's prefix bound.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xml"));
    EXPECT_EQ(document.Save(path), XML_S_OK);
    EXPECT_EQ(ReadFile(path), expected);
    CXmlDocument again = Parse(ReadFile(path));
    // The xmlns:p declaration was set like any other attribute; once the saved text is parsed it
    // acts as a real namespace binding.
    EXPECT_EQ(again.DocumentElement().NamespaceUri(), QStringLiteral("urn:t"));
    EXPECT_EQ(again.DocumentElement().FirstChild().FirstChild().Text(), QStringLiteral("x<y & z > \"q\" 日本\r\n"));
}

TEST(XmlWrite, AttributeValuesSurviveTheRoundTrip)
{
    CXmlDocument document = CXmlDocument::Create();
    CXmlNode root = document.AppendChild(document.CreateElement(QStringLiteral("r")));
    // The value ends in the five literal characters "&amp;". They must come back as such, so the
    // ampersand has to be escaped once on writing and resolved once on reading.
    const QString value = QStringLiteral("a<b & \"c\"\n\t\r' &amp;");
    root.SetAttribute(QStringLiteral("v"), value);
    EXPECT_EQ(root.Attribute(QStringLiteral("v")), value);
    EXPECT_EQ(Parse(document.ToXml()).DocumentElement().Attribute(QStringLiteral("v")), value);
}

TEST(XmlWrite, SaveFailures)
{
    CXmlDocument document = CXmlDocument::Create();
    document.AppendChild(document.CreateElement(QStringLiteral("r")));
    try {
        document.Save(QStringLiteral("/no/such/folder/out.xml"));
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const CXmlError& e) {
        EXPECT_EQ(e.Status(), XML_E_ACCESSDENIED);
    }
    // This device can be opened but refuses the data with a "no space" error. That failure comes
    // back as XML_S_FALSE while the missing folder throws, so a caller of Save has to handle both.
    // The check is skipped where the device does not exist.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        EXPECT_EQ(document.Save(QStringLiteral("/dev/full")), XML_S_FALSE);
    }
}

TEST(XmlWrite, TreeRules)
{
    CXmlDocument document = CXmlDocument::Create();
    CXmlNode root = document.AppendChild(document.CreateElement(QStringLiteral("r")));
    CXmlNode child = root.AppendChild(document.CreateElement(QStringLiteral("c")));
    // Each refused operation below breaks one rule: no node under itself or its own descendant,
    // one root element, no text beside the root, no children in a text node, no node from another
    // document, and a reference or removed node must be a child of the node it is called on.
    EXPECT_THROW(child.AppendChild(root), CXmlError);  // a cycle
    EXPECT_THROW(child.AppendChild(child), CXmlError);
    EXPECT_THROW(document.AppendChild(document.CreateElement(QStringLiteral("second"))), CXmlError);
    EXPECT_THROW(document.AppendChild(document.CreateTextNode(QStringLiteral("t"))), CXmlError);
    EXPECT_THROW(document.CreateTextNode(QStringLiteral("t")).AppendChild(child), CXmlError);
    CXmlDocument other = CXmlDocument::Create();
    EXPECT_THROW(root.AppendChild(other.CreateElement(QStringLiteral("x"))), CXmlError);
    EXPECT_THROW(root.InsertBefore(document.CreateElement(QStringLiteral("x")), root), CXmlError);
    EXPECT_THROW(root.RemoveChild(root), CXmlError);

    // Moving, inserting, removing; adjacent text nodes stay separate nodes.
    CXmlNode a = root.InsertBefore(document.CreateTextNode(QStringLiteral("a")), child);
    CXmlNode b = root.AppendChild(document.CreateTextNode(QStringLiteral("b")));
    CXmlNode c = root.AppendChild(document.CreateTextNode(QStringLiteral("c")));
    EXPECT_EQ(root.ChildCount(), 4);
    EXPECT_EQ(root.Text(), QStringLiteral("abc"));
    // Appending a node that is already in the tree moves it: a leaves the front and goes last,
    // turning "abc" into "bca" without a copy.
    root.AppendChild(a);
    EXPECT_EQ(root.Text(), QStringLiteral("bca"));
    root.RemoveChild(b);
    EXPECT_EQ(root.Text(), QStringLiteral("ca"));
    EXPECT_EQ(b.Text(), QStringLiteral("b"));  // still usable
    // The removed text can be linked again, here in a different parent, which gives b inside the c
    // element followed by the texts c and a.
    child.AppendChild(b);
    EXPECT_EQ(document.ToXml(), QByteArray("<r><c>b</c>ca</r>\n"));

    // Replacing text keeps handles to the old children usable.
    root.SetText(QStringLiteral("new"));
    EXPECT_EQ(child.Name(), QStringLiteral("c"));
    EXPECT_EQ(c.Text(), QStringLiteral("c"));
    EXPECT_EQ(document.ToXml(), QByteArray("<r>new</r>\n"));
    // Nodes created and never linked are freed with the document (no leak).
    document.CreateElement(QStringLiteral("orphan")).AppendChild(document.CreateTextNode(QStringLiteral("x")));
}

// A text up to the bound goes into a document and through the stream
// writer; one unit more is refused where it would go in, element text and
// attribute alike, and the document keeps what it held. The bound is
// lowered here: a text of the real one is too large for a test.
TEST(XmlWrite, ATextBeyondTheBoundIsRefusedByTheDocumentAndTheStreamWriter)
{
    // Declared before the loop so that the lowered bound of 8 is in force for all the writes
    // below.
    const CXmlTextBoundForTest bound(8);
    const QString fits(8, QLatin1Char('x'));
    // The refused text uses another letter than the accepted one, so a trace of it in the output
    // can be recognised at the end.
    const QString beyond(9, QLatin1Char('y'));
    using FWrite = std::function<void(CXmlNode&, CXmlStreamWriter&, const QString&)>;
    // Each function writes to the document or to the stream and ignores the other. The two
    // document attribute entries differ in that n does not exist yet while v replaces a value that
    // must survive the refusal.
    const std::pair<const char*, FWrite> roads[] = {
        {"document text", [](CXmlNode& root, CXmlStreamWriter&, const QString& t) { root.SetText(t); }},
        {"document attribute", [](CXmlNode& root, CXmlStreamWriter&, const QString& t) { root.SetAttribute(QStringLiteral("n"), t); }},
        {"document attribute again",
         [](CXmlNode& root, CXmlStreamWriter&, const QString& t) { root.SetAttribute(QStringLiteral("v"), t); }},
        {"stream text", [](CXmlNode&, CXmlStreamWriter& writer, const QString& t) { writer.Text(t); }},
        {"stream attribute", [](CXmlNode&, CXmlStreamWriter& writer, const QString& t) { writer.Attribute("v", t); }},
    };
    for (const auto& [name, write] : roads) {
        SCOPED_TRACE(name);
        CXmlDocument document = CXmlDocument::Create();
        CXmlNode root = document.AppendChild(document.CreateElement(QStringLiteral("r")));
        root.SetAttribute(QStringLiteral("v"), QStringLiteral("old"));
        root.SetText(QStringLiteral("old"));
        const QByteArray before = document.ToXml();
        QByteArray streamed;
        CXmlStreamWriter writer([&streamed](const char* pData, qsizetype size) { streamed.append(pData, size); });
        writer.StartElement("r");
        // The refused write comes first and the fitting one second on the same objects, which
        // shows that a refusal leaves both the document and the writer usable.
        EXPECT_THROW(write(root, writer, beyond), CXmlError);
        EXPECT_EQ(document.ToXml(), before);
        EXPECT_NO_THROW(write(root, writer, fits));
        writer.Finish();
        // Only one of the two outputs receives the text on any road, so finding it in either is
        // enough.
        EXPECT_TRUE(document.ToXml().contains(fits.toUtf8()) || streamed.contains(fits.toUtf8()));
        EXPECT_FALSE(streamed.contains("yyy"));
    }
}

// The streamed writer against the document's own save: the same tree, the
// same bytes, for every character class the save escapes or encodes, for
// texts longer than the writer's buffer and for trees of random shape.
TEST(XmlStreamWrite, GivesTheBytesOfTheDocumentSave)
{
    // Each & becomes five bytes, so 70,000 of them make 350,000 bytes of output. The 30,000
    // ideographs take three bytes each in UTF-8 and are followed by a surrogate pair, which must
    // come out as one four-byte character.
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("<a> & \"b\" 'c' >"),
        QStringLiteral("tab\there\nline\r\ncrlf\rcr"),
        QStringLiteral("\u00e9\u00df \u65e5\u672c\u8a9e \u3000 \uFFFD \uD7FF \uE000"),
        QString::fromUtf16(u"pair \U0001F600 pair \U0010FFFF"),
        QStringLiteral("delete and C1 \x7f\u0085\u009f"),
        QString(70000, QLatin1Char('&')),
        QString(30000, QChar(0x65e5)) + QString::fromUtf16(u"\U0001F600"),
    };
    // A fixed seed makes each run build the same trees, so the round number in a failure message
    // is enough to reproduce it.
    quint32 seed = 12345;
    auto next = [&seed](quint32 range) {
        seed = seed * 1103515245u + 12345u;
        // The multiplication wraps at 32 bits by design. The low bits of such a generator repeat
        // after few steps, so the lowest eight are dropped before the remainder is taken.
        return (seed >> 8) % range;
    };
    auto randomText = [&]() {
        QString text;
        // The length is 0 to 11 units, so empty texts occur too. A surrogate pair is added only as
        // a whole, because half of one would be refused by both writers.
        const quint32 length = next(12);
        for (quint32 n = 0; n < length; ++n) {
            static const char16_t units[] = {u'a', u'<', u'>', u'&', u'"', u'\'', u'\t', u'\n', u'\r', u' ',
                                             0xe9, 0x65e5, 0xFFFD, 0x7f};
            text += QChar(units[next(sizeof units / sizeof units[0])]);
            if (next(8) == 0)
                text += QString::fromUtf16(u"\U0001F600");
        }
        return text;
    };

    for (int round = 0; round < 40; ++round) {
        CXmlDocument document = CXmlDocument::Create();
        QByteArray streamed;
        // Odd rounds give the writer a size of 256 and even rounds 65,536, so the same kinds of
        // tree are written with frequent and with rare flushes.
        CXmlStreamWriter writer([&streamed](const char* pData, qsizetype size) { streamed.append(pData, size); },
                                round % 2 ? 256 : 1 << 16);
        static const char* const names[] = {"p:profile", "p:a", "p:bb", "x"};

        CXmlNode root = document.AppendChild(document.CreateElement(QStringLiteral("p:profile")));
        document.InsertBefore(document.CreateProcessingInstruction(QStringLiteral("xml"),
                                                                  QStringLiteral("version='1.0' encoding='utf-8'")),
                              root);
        // The stream is written front to back, so the instruction has to come before the root
        // here, while the document above could insert it afterwards.
        writer.ProcessingInstruction("xml", "version='1.0' encoding='utf-8'");
        writer.StartElement(names[0]);

        // A random tree three levels deep; the fixed texts go into the first rounds.
        std::function<void(CXmlNode&, int)> grow = [&](CXmlNode& parent, int depth) {
            const quint32 attributes = next(3);
            for (quint32 n = 0; n < attributes; ++n) {
                // In round 0 the index moves with depth and attribute number, for example depth 2
                // and n 1 give text 7, so the fixed texts are spread over the tree without using
                // up random numbers.
                const QString value = round == 0 ? texts[(depth * 3 + n) % std::size(texts)] : randomText();
                const char* name = n == 0 ? "label" : n == 1 ? "index" : "xmlns:p";
                parent.SetAttribute(QString::fromLatin1(name), value);
                writer.Attribute(name, value);
            }
            // At depth 3 the element must be a leaf, above that one in four becomes one. An
            // element gets either text or child elements here, not both.
            if (depth == 3 || next(4) == 0) {
                const QString text = round < 2 ? texts[next(std::size(texts))] : randomText();
                parent.SetText(text);
                writer.Text(text);
                return;
            }
            const quint32 children = next(4);
            for (quint32 n = 0; n < children; ++n) {
                const char* name = names[1 + next(3)];
                CXmlNode child = parent.AppendChild(document.CreateElement(QString::fromLatin1(name)));
                writer.StartElement(name);
                grow(child, depth + 1);
                writer.EndElement();
            }
        };
        grow(root, 0);
        writer.Finish();
        // Stopping at the first difference keeps one fault from filling the log with later rounds.
        ASSERT_EQ(streamed, document.ToXml()) << "round " << round;
    }

    // Every fixed text once as an element's text and once as a value.
    for (const QString& text : texts) {
        // The random rounds may miss some of the fixed texts, so here each goes through both the
        // attribute and the text escaping, which treat quotes and line ends differently.
        CXmlDocument document = CXmlDocument::Create();
        CXmlNode root = document.AppendChild(document.CreateElement(QStringLiteral("r")));
        root.SetAttribute(QStringLiteral("v"), text);
        root.SetText(text);
        QByteArray streamed;
        CXmlStreamWriter writer([&streamed](const char* pData, qsizetype size) { streamed.append(pData, size); });
        writer.StartElement("r");
        writer.Attribute("v", text);
        writer.Text(text);
        writer.Finish();
        EXPECT_EQ(streamed, document.ToXml()) << text.left(40).toStdString();
    }
}

// Characters XML 1.0 cannot hold, each as the writers meet it: alone, amid
// text, at the end, after a long run that fills the buffer.
QList<QPair<QString, char32_t>> UnholdableTexts()
{
    QList<QPair<QString, char32_t>> cases;
    QList<char16_t> units;
    // Of the 32 control characters XML 1.0 allows only tab, line feed and carriage return, which
    // leaves 29. With the two noncharacters and four lone surrogates added below there are 35
    // units, each used in three texts.
    for (char16_t c = 0; c < 0x20; ++c) {
        if (c != u'\t' && c != u'\n' && c != u'\r')
            units.append(c);
    }
    units << 0xFFFE << 0xFFFF << 0xD800 << 0xDBFF << 0xDC00 << 0xDFFF;
    for (const char16_t unit : units) {
        const QString c = QString(QChar(unit));
        cases.append({c, unit});
        cases.append({QStringLiteral("v") + c + QStringLiteral("t"), unit});
        // The 70,000 ampersands grow when escaped, so the bad character is met only after much
        // output has already gone out.
        cases.append({QString(70000, QLatin1Char('&')) + c, unit});
    }
    // A high surrogate followed by anything but a low one, and the reverse.
    cases.append({QString::fromUtf16(u"\xD83D\xD83D\xDE00"), 0xD83D});
    // Neither half forms a pair in this order, and the code expected is that of the first. In the
    // case above, the second unit does pair with the third, so only the leading one is wrong.
    cases.append({QString::fromUtf16(u"\xDE00\xD83D"), 0xDE00});
    return cases;
}

// No writer puts out a character XML cannot hold, not even as a reference:
// the document refuses it when it is set, the streamed writer when it
// meets it, both naming the element (with its label) and the character.
// Everything else XML holds still goes out and reads back.
TEST(XmlWriteCharacters, EveryUnholdableCharacterIsRefusedWithItsElement)
{
    for (const auto& [text, code] : UnholdableTexts()) {
        // The description names the character and the length instead of printing the text, which
        // may be unprintable or 70,000 units long.
        const std::string what = XmlCharName(code).toStdString() + " in a text of " + std::to_string(text.size());
        EXPECT_EQ(FindNonXmlChar(text) >= 0, true) << what;

        CXmlDocument document = CXmlDocument::Create();
        CXmlNode root = document.AppendChild(document.CreateElement(QStringLiteral("p:profile")));
        CXmlNode part = root.AppendChild(document.CreateElement(QStringLiteral("p:part")));
        // The label is set first because the error path quotes it, which lets a reader tell one
        // p:part from another.
        part.SetAttribute(QStringLiteral("label"), QStringLiteral("Part1"));
        CXmlNode item = part.AppendChild(document.CreateElement(QStringLiteral("p:item")));
        try {
            item.SetText(text);
            ADD_FAILURE() << "SetText took " << what;
        } catch (const CXmlCharError& error) {
            EXPECT_EQ(error.Status(), XML_E_BADCHAR);
            // The path runs from the root to the element being written, with the label as a
            // predicate where there is one; for an attribute its name is added after "/@".
            EXPECT_EQ(error.Element(), QStringLiteral("p:profile/p:part[@label='Part1']/p:item")) << what;
            EXPECT_EQ(error.Character(), code) << what;
        }
        try {
            part.SetAttribute(QStringLiteral("comment"), text);
            ADD_FAILURE() << "SetAttribute took " << what;
        } catch (const CXmlCharError& error) {
            EXPECT_EQ(error.Element(), QStringLiteral("p:profile/p:part[@label='Part1']/@comment")) << what;
        }
        // Here the refused value is meant for the very attribute used in the path. The old label
        // must survive, as the serialization below confirms.
        EXPECT_THROW(part.SetAttribute(QStringLiteral("label"), text), CXmlCharError) << what;
        // A new node is refused at creation, before it has a place in the tree, so only the
        // exception type is checked and no element path.
        EXPECT_THROW(document.CreateTextNode(text), CXmlCharError) << what;
        EXPECT_THROW(document.CreateProcessingInstruction(QStringLiteral("pi"), text), CXmlCharError) << what;
        // What was refused left the document as it was.
        EXPECT_EQ(document.ToXml(), QByteArray("<p:profile><p:part label=\"Part1\"><p:item/></p:part></p:profile>\n"))
            << what;

        for (const bool bAttribute : {false, true}) {
            QByteArray streamed;
            // With the small size of 256 parts of the long text may reach the sink before the bad
            // character is met, so the checks below look at what was really sent.
            CXmlStreamWriter writer([&streamed](const char* pData, qsizetype size) { streamed.append(pData, size); },
                                    256);
            writer.StartElement("p:profile");
            writer.StartElement("p:part");
            writer.Attribute("label", QStringLiteral("Part1"));
            writer.StartElement("p:item");
            try {
                if (bAttribute)
                    writer.Attribute("index", text);
                else
                    writer.Text(text);
                // Finish is inside the try so that a refusal counts even if it comes only when the
                // output is completed.
                writer.Finish();
                ADD_FAILURE() << "the streamed writer took " << what;
            } catch (const CXmlCharError& error) {
                EXPECT_EQ(error.Element(), bAttribute ? QStringLiteral("p:profile/p:part[@label='Part1']/p:item/@index")
                                                      : QStringLiteral("p:profile/p:part[@label='Part1']/p:item"))
                    << what;
                EXPECT_EQ(error.Character(), code) << what;
            }
            // Nothing of the character ever reached the sink, raw or as a reference.
            EXPECT_FALSE(streamed.contains("&#")) << what;
            // No byte below 0x20 may appear. The valid parts of these texts contain no tabs or
            // line ends, so a control byte here could only come from the refused character.
            EXPECT_TRUE(std::all_of(streamed.begin(), streamed.end(),
                                    [](char byte) { return static_cast<unsigned char>(byte) >= 0x20; }))
                << what;
        }
    }

    // What XML holds passes both writers and reads back as it went, and the
    // filter of the ways in leaves it alone while it drops exactly the rest.
    const QString holdable = QStringLiteral("tab\t lf\n crlf\r\n \x7f\u0085 \uD7FF\uE000\uFFFD ")
                             + QString::fromUtf16(u"\U00010000\U0001F600\U0010FFFF");
    // The string sits at the edges of what is allowed: U+D7FF and U+E000 on either side of the
    // surrogates, U+FFFD just below the noncharacters, and the first and last code points beyond
    // 16 bits.
    CXmlDocument document = CXmlDocument::Create();
    CXmlNode root = document.AppendChild(document.CreateElement(QStringLiteral("r")));
    root.SetAttribute(QStringLiteral("v"), holdable);
    root.SetText(holdable);
    CXmlParseError error;
    const CXmlDocument back = CXmlDocument::LoadXml(document.ToXml(), &error);
    ASSERT_FALSE(back.IsNull()) << error.strReason.toStdString();
    EXPECT_EQ(back.DocumentElement().Text(), holdable);
    EXPECT_EQ(back.DocumentElement().Attribute(QStringLiteral("v")), holdable);
    EXPECT_EQ(FindNonXmlChar(holdable), -1);

    for (const auto& [text, code] : UnholdableTexts()) {
        // The neighbours cannot complete a lone surrogate: the string before it ends in a full
        // pair and the one after starts with a letter.
        QString cleaned = holdable + text + holdable;
        char32_t first = 0;
        // The count is only bounded from below because the reversed pair contains two bad units,
        // while the code returned is that of the first one removed.
        EXPECT_GE(RemoveNonXmlChars(cleaned, &first), 1);
        EXPECT_EQ(first, code);
        EXPECT_EQ(FindNonXmlChar(cleaned), -1);
        EXPECT_TRUE(cleaned.startsWith(holdable) && cleaned.endsWith(holdable));
    }
}

TEST(XmlStreamWrite, RefusesWhatADocumentCannotHold)
{
    QByteArray streamed;
    CXmlStreamWriter writer([&streamed](const char* pData, qsizetype size) { streamed.append(pData, size); });
    // With no element open there is nothing to end, no place for text and no start tag to take an
    // attribute. The writer must still accept a proper start afterwards.
    EXPECT_THROW(writer.EndElement(), CXmlError);
    EXPECT_THROW(writer.Text(QStringLiteral("loose")), CXmlError);
    EXPECT_THROW(writer.Attribute("a", QStringLiteral("b")), CXmlError);
    writer.StartElement("r");
    writer.Text(QStringLiteral("t"));
    // Once text has been written the start tag is closed, so an attribute comes too late.
    EXPECT_THROW(writer.Attribute("a", QStringLiteral("b")), CXmlError);
    EXPECT_THROW(writer.ProcessingInstruction("pi", ""), CXmlError);
    // The element is still open here, and Finish writes its end tag. The output also shows that
    // none of the refused calls left a trace.
    writer.Finish();
    EXPECT_EQ(streamed, "<r>t</r>\n");
}

TEST(XmlSchema, ValidationAndTheCache)
{
    QTemporaryDir dir;
    const QString schemaPath = dir.filePath(QStringLiteral("s.xsd"));
    // The schema asks for at least one v holding an unsigned integer and for a label on r. The
    // label has no namespace, while the elements must be in urn:s.
    WriteFile(schemaPath,
              "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:s' "
              "xmlns='urn:s' elementFormDefault='qualified'>"
              "<xs:element name='r'><xs:complexType><xs:sequence>"
              "<xs:element name='v' type='xs:unsignedInt' maxOccurs='unbounded'/>"
              "</xs:sequence><xs:attribute name='label' type='xs:string' use='required'/>"
              "</xs:complexType></xs:element></xs:schema>");
    QString message;
    std::shared_ptr<const CXmlSchema> pSchema = CXmlSchema::Load(schemaPath, &message);
    ASSERT_TRUE(pSchema) << message.toStdString();
    EXPECT_EQ(pSchema->TargetNamespace(), QStringLiteral("urn:s"));

    // The indentation in this document must not count as content, since r may hold only elements.
    const CXmlDocument valid = Parse("<p:r xmlns:p='urn:s' label='a'>\n  <p:v>1</p:v>\n  <p:v>2</p:v>\n</p:r>");
    const CXmlDocument invalid = Parse("<p:r xmlns:p='urn:s' label='a'><p:v>minus</p:v></p:r>");
    const CXmlDocument missingLabel = Parse("<p:r xmlns:p='urn:s'><p:v>1</p:v></p:r>");
    EXPECT_EQ(valid.Validate(*pSchema, &message), 0);
    // A successful validation has to leave the message empty, and the failing one below must fill
    // it.
    EXPECT_TRUE(message.isEmpty());
    EXPECT_NE(invalid.Validate(*pSchema, &message), 0);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_NE(missingLabel.Validate(*pSchema), 0);

    // One compiled schema, many validations at once.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        // Each thread parses documents of its own and shares only the compiled schema, 80
        // validations in all. Results are counted in an atomic and checked after the threads are
        // joined.
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                const CXmlDocument document = CXmlDocument::LoadXml("<r xmlns='urn:s' label='x'><v>7</v></r>");
                if (document.Validate(*pSchema) != 0)
                    ++wrong;
            }
        });
    }
    // All threads must end before the count is read, and before the schema and counter they refer
    // to go out of scope.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);

    CXmlSchemaCache cache;
    EXPECT_NE(cache.Validate(valid), 0);  // no schema for the namespace
    // The namespace given must be the one the schema declares as its target. This call and the one
    // for a missing file fail without spoiling the cache: the correct Add that follows succeeds.
    EXPECT_NE(cache.Add(QStringLiteral("urn:other"), schemaPath, &message), XML_S_OK);
    EXPECT_NE(cache.Add(QStringLiteral("urn:s"), dir.filePath(QStringLiteral("missing.xsd"))), XML_S_OK);
    EXPECT_EQ(cache.Add(QStringLiteral("urn:s"), schemaPath), XML_S_OK);
    EXPECT_TRUE(cache.Get(QStringLiteral("urn:s")));
    EXPECT_EQ(cache.Validate(valid), 0);
    EXPECT_NE(cache.Validate(invalid), 0);

    const QString notSchema = dir.filePath(QStringLiteral("bad.xsd"));
    // The file is well-formed XML, but a top-level element declaration needs a name, so it fails
    // as a schema. The second content is not even XML, and both must give a null pointer.
    WriteFile(notSchema, "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element/></xs:schema>");
    EXPECT_FALSE(CXmlSchema::Load(notSchema, &message));
    EXPECT_FALSE(message.isEmpty());
    WriteFile(notSchema, "<broken");
    EXPECT_FALSE(CXmlSchema::Load(notSchema));
}

namespace {

// Records the events as text lines.
class CRecorder : public CXmlContentHandler
{
public:
    void startDocument() override { m_events << QStringLiteral("start-doc"); }
    void endDocument() override { m_events << QStringLiteral("end-doc"); }
    void startPrefixMapping(const QString& prefix, const QString& uri) override
    {
        m_events << QStringLiteral("map %1=%2").arg(prefix, uri);
    }
    void startElement(const QString& uri, const QString& localName, const QString& qName,
                      const QList<CXmlAttribute>& attributes) override
    {
        QString line = QStringLiteral("<%1 {%2} %3").arg(localName, uri, qName);
        // Attributes are recorded by local name only, so p:index appears as index in the expected
        // lines.
        for (const auto& attribute : attributes)
            line += QStringLiteral(" %1=%2").arg(attribute.strLocalName, attribute.strValue);
        m_events << line;
        // The event is recorded before the exception is thrown, so the last line names the element
        // at which the walk was stopped. With the default empty string no element matches.
        if (localName == m_strThrowAt)
            throw std::runtime_error("stop");
    }
    void endElement(const QString&, const QString& localName, const QString&) override
    {
        m_events << QStringLiteral(">") + localName;
    }
    void characters(const QString& text) override { m_events << QStringLiteral("chars[%1]").arg(text); }
    void processingInstruction(const QString& target, const QString& data) override
    {
        m_events << QStringLiteral("pi %1 %2").arg(target, data);
    }
    void comment(const QString& text) override { m_events << QStringLiteral("comment[%1]").arg(text); }

    QStringList m_events;
    QString m_strThrowAt;
};

}  // namespace

TEST(XmlContentHandler, WalksANodeAsADocument)
{
    CXmlDocument document = Parse("<p:r xmlns:p='urn:r'>\n  <p:part label='L' p:index='2'>\n"
                                  "    <p:item>a\nb</p:item>\n    <!-- a note -->\n    <?pi data?>\n"
                                  "    <q:x xmlns:q='urn:q'/>\n  </p:part>\n</p:r>");
    CRecorder recorder;
    // The walk starts at p:part, not at the root, yet reports a document start and end around it.
    // The prefix p is declared further up and gives no mapping event, while q, declared inside,
    // does.
    XmlParseNode(document.DocumentElement().FirstChild(), recorder);
    const QStringList expected = {
        QStringLiteral("start-doc"),
        QStringLiteral("<part {urn:r} p:part label=L index=2"),
        QStringLiteral("<item {urn:r} p:item"),
        QStringLiteral("chars[a\nb]"),
        QStringLiteral(">item"),
        QStringLiteral("comment[ a note ]"),
        QStringLiteral("pi pi data"),
        QStringLiteral("map q=urn:q"),
        QStringLiteral("<x {urn:q} q:x"),
        QStringLiteral(">x"),
        QStringLiteral(">part"),
        QStringLiteral("end-doc"),
    };
    EXPECT_EQ(recorder.m_events, expected);

    CRecorder thrower;
    thrower.m_strThrowAt = QStringLiteral("item");
    // The handler's own exception must reach the caller unchanged, and no end events may follow
    // it.
    EXPECT_THROW(XmlParseNode(document.DocumentElement(), thrower), std::runtime_error);
    EXPECT_EQ(thrower.m_events.last(), QStringLiteral("<item {urn:r} p:item"));

    CRecorder empty;
    // A null node still gives a start and an end, so a handler can rely on the pair even when
    // there is nothing to walk.
    XmlParseNode(CXmlNode(), empty);
    EXPECT_EQ(empty.m_events, (QStringList{QStringLiteral("start-doc"), QStringLiteral("end-doc")}));
}

// The releasing walk reports what the plain walk reports and leaves the
// node without children; the rest of the document stays as it was. A
// document changed through the wrapper is walked without freeing anything.
TEST(XmlContentHandler, TheReleasingWalkFreesWhatItReported)
{
    const QByteArray text = "<p:r xmlns:p='urn:r'><p:part label='L'><p:m label='1'><p:item>a</p:item></p:m>"
                            "<!-- c --><p:m label='2' p:index='3'><q:x xmlns:q='urn:q'>b</q:x></p:m>x</p:part>"
                            "<p:part label='M'><p:m/></p:part></p:r>";
    CRecorder plain;
    // The reference events come from a separate parse, because the releasing walk below alters the
    // document it is given.
    XmlParseNode(Parse(text).DocumentElement().FirstChild(), plain);

    CXmlDocument document = Parse(text);
    CRecorder released;
    XmlParseNodeAndRelease(document.DocumentElement().FirstChild(), released);
    EXPECT_EQ(released.m_events, plain.m_events);
    // The walked part keeps its tag and label and loses only its content; its sibling still has
    // its child.
    EXPECT_EQ(document.ToXml(), QByteArray("<p:r xmlns:p=\"urn:r\"><p:part label=\"L\"/>"
                                           "<p:part label=\"M\"><p:m/></p:part></p:r>\n"));

    CXmlDocument changed = Parse(text);
    // The new element is not linked anywhere, yet creating it is already enough to count as a
    // change. The events stay the same, but the four children remain.
    changed.CreateElement(QStringLiteral("unused"));
    CRecorder kept;
    XmlParseNodeAndRelease(changed.DocumentElement().FirstChild(), kept);
    EXPECT_EQ(kept.m_events, plain.m_events);
    EXPECT_EQ(changed.DocumentElement().FirstChild().ChildCount(), 4);

    CRecorder thrower;
    thrower.m_strThrowAt = QStringLiteral("item");
    CXmlDocument stopped = Parse(text);
    EXPECT_THROW(XmlParseNodeAndRelease(stopped.DocumentElement().FirstChild(), thrower), std::runtime_error);
    // The handler throws inside the first p:m. After that stop the part must still have all four
    // children: two elements, the comment and the text.
    EXPECT_EQ(stopped.DocumentElement().FirstChild().ChildCount(), 4);
}

namespace {

// U+FEFF in a value, as the file spells it and as the value holds it. Two
// at the start catch a reader that lets only the first through.
struct ST_BOM_VALUE {
    const char* pWhere;
    QByteArray written;
    QString value;
};

// Some literals are split after the mark because a hexadecimal escape takes in all hex digits that
// follow, and the b of "bom" would be read as one.
const ST_BOM_VALUE kBomValues[] = {
    {"reference at the start", "&#xFEFF;bom", QStringLiteral("\uFEFFbom")},
    {"literal at the start", "\xEF\xBB\xBF" "bom", QStringLiteral("\uFEFFbom")},
    {"two at the start", "\xEF\xBB\xBF&#xFEFF;bom", QStringLiteral("\uFEFF\uFEFFbom")},
    {"middle", "b\xEF\xBB\xBFo&#xFEFF;m", QStringLiteral("b\uFEFFo\uFEFFm")},
    {"end", "bom\xEF\xBB\xBF", QStringLiteral("bom\uFEFF")},
    {"alone", "&#xFEFF;", QStringLiteral("\uFEFF")},
};

}  // namespace

// A value keeps a U+FEFF wherever it stands, read by every way the wrapper
// reads and read again after each way of writing; a byte-order mark before
// the document is no part of any value.
TEST(XmlRead, AValueKeepsItsByteOrderMarks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bom.xml"));
    for (const ST_BOM_VALUE& c : kBomValues) {
        SCOPED_TRACE(c.pWhere);
        // The same spelling goes into the attribute and the element text, since the parser handles
        // the two by different rules.
        const QByteArray text = "<?xml version='1.0' encoding='utf-8'?><p:r xmlns:p='urn:r'><p:item a='" + c.written
                                + "'>" + c.written + "</p:item></p:r>";
        auto expectValue = [&c](const CXmlNode& item, const char* pRead) {
            EXPECT_EQ(item.Text(), c.value) << pRead;
            EXPECT_EQ(item.Attribute(QStringLiteral("a")), c.value) << pRead;
            // The size is asserted so that taking the first attribute below is valid; a failure
            // leaves only this helper and the test goes on with the next way of reading.
            ASSERT_EQ(item.Attributes().size(), 1) << pRead;
            EXPECT_EQ(item.Attributes().first().strValue, c.value) << pRead;
        };
        CXmlDocument document = Parse(text);
        expectValue(document.DocumentElement().FirstChild(), "text");
        WriteFile(path, text);
        expectValue(CXmlDocument::LoadFile(path).DocumentElement().FirstChild(), "file");
        // With depth 2 the parts are the children of the root, so p:item is itself a part and is
        // kept by the callback.
        expectValue(CXmlDocument::LoadFileOutline(path, 2, [](const QString&) { return true; })
                        .DocumentElement()
                        .FirstChild(),
                    "outline");

        CRecorder recorder;
        XmlParseNode(document.DocumentElement().FirstChild(), recorder);
        const QStringList events = {QStringLiteral("start-doc"), QStringLiteral("<item {urn:r} p:item a=") + c.value,
                                    QStringLiteral("chars[") + c.value + QLatin1Char(']'), QStringLiteral(">item"),
                                    QStringLiteral("end-doc")};
        EXPECT_EQ(recorder.m_events, events);

        // This value goes in through the setters instead of the parser. It is checked in the tree
        // first and again after saving, which separates a fault in setting from one in writing.
        CXmlDocument built = CXmlDocument::Create();
        CXmlNode root = built.AppendChild(built.CreateElement(QStringLiteral("r")));
        CXmlNode item = root.AppendChild(built.CreateElement(QStringLiteral("item")));
        item.SetAttribute(QStringLiteral("a"), c.value);
        item.SetText(c.value);
        expectValue(item, "built");
        expectValue(Parse(built.ToXml()).DocumentElement().FirstChild(), "saved");
        QByteArray streamed;
        CXmlStreamWriter writer([&streamed](const char* pData, qsizetype size) { streamed.append(pData, size); });
        writer.StartElement("r");
        writer.StartElement("item");
        writer.Attribute("a", c.value);
        writer.Text(c.value);
        // Finish closes both open elements, so no EndElement calls are needed before the result is
        // parsed.
        writer.Finish();
        expectValue(Parse(streamed).DocumentElement().FirstChild(), "streamed");
    }

    for (const QByteArray& text : {QByteArray("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?><r a='x'>y</r>"),
                                   QByteArray("\xEF\xBB\xBF<r a='x'>y</r>")}) {
        WriteFile(path, text);
        // Here the mark stands before the document, once with and once without an XML declaration.
        // Neither the root's name nor its values may contain it, and it is not written back by
        // ToXml.
        for (const CXmlDocument& document : {Parse(text), CXmlDocument::LoadFile(path)}) {
            const CXmlNode root = document.DocumentElement();
            EXPECT_EQ(root.Name(), QStringLiteral("r"));
            EXPECT_EQ(root.Text(), QStringLiteral("y"));
            EXPECT_EQ(root.Attribute(QStringLiteral("a")), QStringLiteral("x"));
            EXPECT_FALSE(document.ToXml().startsWith("\xEF\xBB\xBF"));
        }
    }
}

// A name may start with U+FEFF too, and keeps it.
TEST(XmlRead, ANameKeepsItsByteOrderMark)
{
    // XML 1.0 allows U+FEFF as the first character of a name, so it must not be stripped as if it
    // were an encoding mark. The literal is split before the a, which would otherwise be read as a
    // hex digit.
    CXmlDocument document = Parse("<r \xEF\xBB\xBF" "a='1'><\xEF\xBB\xBF" "n/></r>");
    const CXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.FirstChild().Name(), QStringLiteral("\uFEFFn"));
    EXPECT_EQ(root.Attribute(QStringLiteral("\uFEFFa")), QStringLiteral("1"));
    CRecorder recorder;
    XmlParseNode(root, recorder);
    EXPECT_TRUE(recorder.m_events.contains(QStringLiteral("<\uFEFFn {} \uFEFFn"))) << recorder.m_events.join(u' ').toStdString();
}

TEST(StrToUL, ThirtyTwoBitsWhateverTheLocale)
{
    struct Case {
        const char* text;
        quint32 expected;
    };
    // Without a base the prefix decides: 0x is hexadecimal, a leading 0 octal, anything else
    // decimal. So "010" gives 8 and "09" stops at the 9 with 0. Values too large end at 0xFFFFFFFF
    // instead of wrapping, while "-1" wraps to it.
    const Case cases[] = {
        {"0x10", 16},       {"0X1f", 31},   {"010", 8},          {"09", 0},
        {"10", 10},         {"", 0},        {"abc", 0},          {"  12", 12},
        {"\t+7", 7},        {"-1", 0xFFFFFFFFu}, {"4294967295", 0xFFFFFFFFu}, {"4294967296", 0xFFFFFFFFu},
        {"99999999999999999999", 0xFFFFFFFFu}, {"0x", 0}, {"0xg", 0}, {"12ab", 12}, {"1 2", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToUL32(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_EQ(StrToUL32(QStringLiteral("ff"), 16), 255u);
    // With base 16 the 0x prefix is optional.
    EXPECT_EQ(StrToUL32(QStringLiteral("0xff"), 16), 255u);
    // A given base of 10 switches off the octal reading; as octal the same digits would give 63.
    EXPECT_EQ(StrToUL32(QStringLiteral("077"), 10), 77u);
}
