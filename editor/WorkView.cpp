#include "editor/WorkView.h"

#include "core/CommonUtility.h"
#include "core/EventGuard.h"
#include "core/HoldableText.h"
#include "core/PluginCall.h"
#include "editor/CellColumn.h"
#include "editor/ChgItemCommand.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkViewRules.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "platform/CheckedIndex.h"
#include "platform/Message.h"
#include "platform/MessageFormat.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"

#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

using namespace ProfileInnerConst;

namespace {

// Texts of the resource module: the CONDITION part's column headers.
constexpr unsigned IDS_REMARK_HEADER = 1215;
constexpr unsigned IDS_RESULT_HEADER = 1255;
constexpr unsigned IDS_CONDITION_HEADER = 1256;

// Grid colours are BGR values.
constexpr quint32 WHITE = 0xFFFFFF;
constexpr quint32 GREY = 0xC8C8C8;
constexpr quint32 BLACK = 0x000000;

constexpr int HEADER_COL_WIDTH = 700;  // twips
constexpr double ROW_TWIPS_PER_POINT = 22.0;

const QString ELEMENT_MISSING_TEXT = QStringLiteral("ElemInfo is Uninitialized!");

CWorkView::ListValueEditor& ListValueEditorSlot()
{
    static CWorkView::ListValueEditor editor;
    return editor;
}

}  // namespace

CWorkView::CWorkView(QWidget* pParent)
    : QWidget(pParent)
    , m_grid(this)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(&m_grid);
    setFocusProxy(&m_grid);
    ConnectGridEvents();
}

CWorkView::~CWorkView() = default;

void CWorkView::SetPart(CWorkDocManager* pManager, quint32 nDocId, CMSF_Profile_PartInfo* pPart)
{
    m_pManager = pManager;
    m_nDocId = nDocId;
    m_pPartInfo = pPart;
}

void CWorkView::SetListValueEditor(ListValueEditor editor)
{
    ListValueEditorSlot() = std::move(editor);
}

ICommandGrid* CWorkView::GetGrid()
{
    return &m_gridAccess;
}

void CWorkView::ConnectGridEvents()
{
    // An event handler that failed leaves no edit open behind it.
    connect(&m_grid, &CGrid::BeforeEdit, this, [this](int row, int col, bool* pbCancel) {
        if (!RunGuarded([&] { OnBeforeEdit(row, col, pbCancel); }))
            *pbCancel = true;
    });
    connect(&m_grid, &CGrid::StartEdit, this, [this](int row, int col, bool* pbCancel) {
        if (!RunGuarded([&] { OnStartEdit(row, col, pbCancel); }))
            *pbCancel = true;
    });
    connect(&m_grid, &CGrid::AfterEdit, this, [this](int row, int col) { RunGuarded([&] { OnAfterEdit(row, col); }); });
    connect(&m_grid, &CGrid::CellButtonClick, this,
            [this](int row, int col) { RunGuarded([&] { OpenListValueEditor(row, col); }); });
    connect(&m_grid, &CGrid::KeyPressEdit, this,
            [this](int row, int col, short* pnKeyAscii) { RunGuarded([&] { OnKeyPressEdit(row, col, pnKeyAscii); }); });
    connect(&m_grid, &CGrid::KeyDown, this,
            [this](short* pnKeyCode, short nShift) { RunGuarded([&] { OnGridKeyDown(pnKeyCode, nShift); }); });
    connect(&m_grid, &CGrid::CharsLeftOut, this,
            [this](int nCount, uint nFirst) { RunGuarded([&] { OnGridCharsLeftOut(nCount, nFirst); }); });
    connect(&m_grid, &CGrid::PasteEdit, this,
            [this](int, int, const QString& strText) { RunGuarded([&] { OnEditorPaste(strText); }); });
    connect(&m_grid, &CGrid::MouseDown, this, [this](short nButton, short nShift, double x, double y) {
        RunGuarded([&] { OnGridMouseDown(nButton, nShift, x, y); });
    });
}

// ---- where the view finds the program ------------------------------------------

IEditorFrame* CWorkView::GetFrame() const
{
    return m_pManager ? m_pManager->GetOwner() : nullptr;
}

IProfilePlugin* CWorkView::GetProfilePlugin() const
{
    IEditorFrame* pFrame = GetFrame();
    CCommonUtility* pUtility = pFrame ? pFrame->GetCommonUtility() : nullptr;
    if (!pUtility)
        throw CInvalidArgException();
    return &pUtility->GetFormatPlugin();
}

QList<quint32> CWorkView::GetPartMembers() const
{
    QList<quint32> members;
    if (!m_pPartInfo)
        return members;
    IProfilePlugin* pPlugin = GetProfilePlugin();
    const int partType = int(m_pPartInfo->m_dwPartType);
    CallIntoPlugin([&] { pPlugin->GetPartMembers(partType, members); });
    return members;
}

bool CWorkView::IsConditionPart() const
{
    return m_pPartInfo && m_pPartInfo->m_dwPartType == PARTTYPE_CONDITION;
}

CWorkViewRules CWorkView::Rules() const
{
    QList<quint32> members;
    if (m_pPartInfo && !IsConditionPart())
        members = GetPartMembers();
    return CWorkViewRules(m_pPartInfo, std::move(members));
}

CMSF_Profile_ElemInfo* CWorkView::ElementOfRow(int row) const
{
    return CWorkViewRules(m_pPartInfo, {}).ElementOfRow(row);
}

CMSF_Profile_ElemInfo* CWorkView::ElementAt(int row) const
{
    CMSF_Profile_ElemArray elems;
    if (m_pPartInfo)
        m_pPartInfo->GetElems(elems);
    return row >= 1 && row <= elems.size() ? elems.at(row - 1) : nullptr;
}

bool CWorkView::IsListCell(int row, quint32 itemType) const
{
    return CCellColumn(ElementAt(row), itemType).IsEditedAsList();
}

// ---- layout ------------------------------------------------------------------------

void CWorkView::SetupGrid()
{
    if (!m_pPartInfo)
        return;
    m_grid.setRows(5);
    m_grid.setAllowUserResizing(CGrid::eResizeBoth);
    m_grid.setAppearance(2);
    m_grid.setBackColor(WHITE);
    m_grid.setColAlignment(-1, CGrid::eAlignLeftCenter);
    m_grid.setColAlignment(0, CGrid::eAlignCenterTop);
    m_grid.setEditable(CGrid::eEditKeyboardMouse);

    if (IsConditionPart()) {
        const int n = int(m_pPartInfo->m_dwConditionNumber);
        const int m = int(m_pPartInfo->m_dwResultNumber);
        m_grid.setCols(n + m + 2);
        m_grid.setColWidth(0, HEADER_COL_WIDTH);
        for (int i = 1; i <= n; ++i)
            m_grid.setTextMatrix(0, i, FormatMessageText(LoadResourceString(IDS_CONDITION_HEADER), QVariantList{i}));
        for (int j = 1; j <= m; ++j)
            m_grid.setTextMatrix(0, n + j, FormatMessageText(LoadResourceString(IDS_RESULT_HEADER), QVariantList{j}));
        m_grid.setTextMatrix(0, n + m + 1, LoadResourceString(IDS_REMARK_HEADER));
        return;
    }
    const QList<quint32> members = GetPartMembers();
    m_grid.setCols(int(members.size()) + 1);
    m_grid.setColWidth(0, HEADER_COL_WIDTH);
    for (qsizetype i = 0; i < members.size(); ++i)
        m_grid.setTextMatrix(0, int(i) + 1, GetItemTypeName(members[i]));
    // A DATA cell of a function's data type is edited in the list-value
    // editor: its cell button shows at all times and opens it at once.
    const int nDataCol = int(members.lastIndexOf(ITEMTYPE_DATA)) + 1;
    if (nDataCol > 0) {
        m_grid.setCellButtonRule([this, nDataCol](int row, int col) {
            return col == nDataCol && row > 0 && CCellColumn(ElementAt(row), ITEMTYPE_DATA).IsFunctionData();
        });
    }
}

void CWorkView::FillGrid()
{
    if (!m_pPartInfo)
        return;
    CMSF_Profile_ElemArray elems;
    m_pPartInfo->GetElems(elems);
    const int nLast = int(elems.size());
    m_grid.setRows(nLast + 1);
    m_grid.setRedraw(0);
    // Whatever happens while filling, the grid paints again afterwards.
    const std::unique_ptr<CGrid, void (*)(CGrid*)> redraw(&m_grid, [](CGrid* pGrid) { pGrid->setRedraw(1); });

    for (int i = 0; i < nLast; ++i) {
        // A refill leaves no earlier element's texts in an empty slot's row.
        for (int c = 1; !elems[i] && c < m_grid.Cols(); ++c)
            m_grid.setTextMatrix(i + 1, c, QString());
        FillRow(elems[i], i + 1);
        m_grid.setRowHeight(i + 1, CalcRowHeight(i + 1));
    }

    if (IsConditionPart() && nLast > 0) {
        const int n = int(m_pPartInfo->m_dwConditionNumber);
        const int m = int(m_pPartInfo->m_dwResultNumber);
        const int nLastCol = n + m + 1;
        int nRow1, nCol1, nRow2, nCol2;
        m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);

        // Lines everywhere, then none inside the variable row's and the
        // condition rows' blocks of conditions and of results.
        m_grid.Select(0, 0, nLast, nLastCol);
        m_grid.CellBorder(BLACK, 0, 0, 0, 0, 1, 1);
        auto clearInside = [this](int r1, int c1, int r2, int c2) {
            m_grid.Select(r1, c1, r2, c2);
            m_grid.CellBorder(BLACK, -1, -1, -1, -1, 0, 0);
        };
        clearInside(0, 0, 1, n);
        clearInside(0, n + 1, 1, nLastCol);
        if (nLast >= 2) {
            clearInside(2, 0, nLast, n);
            clearInside(2, n + 1, nLast, nLastCol);
        }
        // The variable row has no results.
        for (int j = 1; j <= m; ++j) {
            m_grid.Select(1, n + j);
            m_grid.setCellBackColor(GREY);
        }
        if (nRow1 < 0 || nCol1 < 0)
            m_grid.Select(nLast, 1, nLast, 1);
        else
            m_grid.Select(nRow1, nCol1, std::min(nRow2, nLast), nCol2);
    }

    m_grid.AutoSize(1, m_grid.Cols() - 1, false, 0);
    m_grid.setRedraw(1);
    NumberRows();
    m_grid.setColAlignment(-1, CGrid::eAlignLeftCenter);
}

void CWorkView::FillRow(CMSF_Profile_ElemInfo* pElem, int row)
{
    if (!pElem || !m_pPartInfo)
        return;
    if (IsConditionPart()) {
        const int n = int(m_pPartInfo->m_dwConditionNumber);
        const int m = int(m_pPartInfo->m_dwResultNumber);
        const quint32 conditionBase = row == 1 ? ITEMTYPE_CONDITIONVAR_BASE : ITEMTYPE_CONDITION_BASE;
        for (int k = 1; k <= n; ++k)
            m_grid.setTextMatrix(row, k, GetItemCellText(pElem, conditionBase + quint32(k)));
        if (row > 1) {
            for (int j = 1; j <= m; ++j)
                m_grid.setTextMatrix(row, n + j, GetItemCellText(pElem, ITEMTYPE_RESULT_BASE + quint32(j)));
        }
        m_grid.setTextMatrix(row, n + m + 1, GetItemCellText(pElem, ITEMTYPE_REMARK));
        return;
    }
    const QList<quint32> members = GetPartMembers();
    for (qsizetype i = 0; i < members.size(); ++i) {
        const quint32 itemType = members[i];
        m_grid.setTextMatrix(row, int(i) + 1,
                             itemType == ITEMTYPE_LABEL ? pElem->m_strLabel : GetItemCellText(pElem, itemType));
    }
}

QString CWorkView::GetItemCellText(CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return CCellColumn(pElem, itemType).Shown();
}

int CWorkView::CalcRowHeight(int row) const
{
    // Worked out in 64 bits and cut to the grid's tallest row, so that no
    // count of lines and no font size overflows it.
    const qint64 nMaxHeight = m_grid.MaxRowHeight();
    const qint64 nLineHeight =
        qint64(std::min(m_grid.FontSize() * ROW_TWIPS_PER_POINT, double(std::numeric_limits<int>::max())));
    if (nLineHeight == 0)
        return m_grid.RowHeight(row);
    // Every line the grid draws has its room: a list's values, and the
    // lines of a free text, whichever break starts them.
    const int nLines = m_grid.RowLines(row);
    // The rule's line is shorter than a line of the usual Linux fonts; the
    // row is never lower than its lines of text need.
    return int(std::min(std::max(nLineHeight * nLines, qint64(m_grid.TextRowHeight(nLines))), nMaxHeight));
}

void CWorkView::NumberRows()
{
    for (int r = 1; r < m_grid.Rows(); ++r)
        m_grid.setTextMatrix(r, 0, QString::number(r));
}

// ---- columns and item types --------------------------------------------------------

quint32 CWorkView::GetColumnItemType(int col, int row) const
{
    if (col == 0)
        return ITEMTYPE_NONE;
    return Rules().ColumnItemType(col, row);
}

int CWorkView::GetItemColumn(quint32 itemType) const
{
    if (!m_pPartInfo)
        return 0;
    return Rules().ItemColumn(itemType);
}

void CWorkView::SelectElementRow(int position, quint32 itemType)
{
    if (position == 0 && itemType == ITEMTYPE_NONE) {
        m_grid.setCol(0);
        m_grid.setRow(0);
        return;
    }
    if (!m_pPartInfo || position < 0 || position >= m_pPartInfo->GetElemCount())
        return;
    const int row = position + 1;
    if (itemType == ITEMTYPE_NONE) {
        m_grid.Select(row, 0, row, m_grid.Cols() - 1);
        m_grid.setFocus(Qt::OtherFocusReason);
        return;
    }
    // The column is found by its header, so a CONDITION column is found
    // only while its header text is the item type's name.
    const QString name = GetItemTypeName(itemType);
    if (name.isEmpty())
        return;
    for (int c = 0; c < m_grid.Cols(); ++c) {
        if (m_grid.TextMatrix(0, c).compare(name, Qt::CaseInsensitive) == 0) {
            m_grid.Select(row, c);
            m_grid.setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// ---- editing ------------------------------------------------------------------------

void CWorkView::OnBeforeEdit(int row, int col, bool* pbCancel)
{
    m_strEditOldText = m_grid.TextMatrix(row, col);
    IProfilePlugin* pPlugin = GetProfilePlugin();
    const QString dataTypes = CallIntoPlugin([pPlugin] { return pPlugin->GetDatatypeList(); });
    const quint32 itemType = GetColumnItemType(col, row);
    // A cell that shows no item is not edited.
    if (itemType == ITEMTYPE_NONE)
        *pbCancel = true;
    m_grid.setPickList(CCellColumn(ElementAt(row), itemType).PickList(dataTypes));
}

void CWorkView::OnStartEdit(int row, int col, bool* pbCancel)
{
    if (!IsListCell(row, GetColumnItemType(col, row)))
        return;
    *pbCancel = true;
    OpenListValueEditor(row, col);
}

void CWorkView::OpenListValueEditor(int row, int col)
{
    CMSF_Profile_ElemInfo* pElem = ElementOfRow(row);
    if (!pElem) {
        ShowMessageText(ELEMENT_MISSING_TEXT, MB_OK);
        return;
    }
    const quint32 itemType = GetColumnItemType(col, row);
    if (const ListValueEditor& editor = ListValueEditorSlot())
        editor(*this, pElem, itemType);
}

void CWorkView::OnAfterEdit(int row, int col)
{
    const quint32 itemType = GetColumnItemType(col, row);
    QString text = m_grid.TextMatrix(row, col);
    if (text == m_strEditOldText)
        return;
    const QString typedText = text;
    // The element first: its data type says how a DATA text splits.
    CMSF_Profile_ElemInfo* pElem = ElementOfRow(row);
    // Blanks at the ends of each value go, never a list separator; a
    // one-line cell keeps its values apart and loses every other break.
    const QString typed = CCellColumn(pElem, itemType).TypedText(text);
    if (typed != text) {
        text = typed;
        m_grid.setTextMatrix(row, col, text);
    }
    // Cleaned down to what the cell held, the edit changes nothing: no
    // command, and the cell shows its text again.
    if (text == m_strEditOldText) {
        m_grid.setTextMatrix(row, col, m_strEditOldText);
        return;
    }
    if (!pElem) {
        ShowMessageText(ELEMENT_MISSING_TEXT, MB_OK);
        return;
    }
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CChgItemCommand"));
    if (auto* pChange = dynamic_cast<CChgItemCommand*>(pCommand.get())) {
        // The text as typed: a value the typing did not touch keeps what it
        // is, however its text reads once the whole cell is read again.
        pChange->SetTypedData(GetFrame(), itemType, pElem, typedText);
        // A text that reads as the value the item holds (a keyword typed
        // in another case) is no change either.
        if (pChange->ChangesNothing()) {
            m_grid.setTextMatrix(row, col, m_strEditOldText);
            return;
        }
        CommandManager::GetInstance()->Execute(pCommand.release());
    }
    // What the model holds now, so a refused change shows the old value.
    m_grid.setTextMatrix(row, col,
                         itemType == ITEMTYPE_LABEL ? pElem->m_strLabel : GetItemCellText(pElem, itemType));
    m_grid.setRowHeight(row, CalcRowHeight(row));
}

void CWorkView::OnKeyPressEdit(int row, int col, short* pnKeyAscii)
{
    // A TAB a key or an input method brings into a one-line value would be
    // saved inside it; a paste drops the clipboard's TABs already.
    if (*pnKeyAscii == '\t' && !CCellColumn::IsFreeTextItemType(GetColumnItemType(col, row)))
        *pnKeyAscii = 0;
}

void CWorkView::OnGridKeyDown(short* pnKeyCode, short /*nShift*/)
{
    constexpr short VK_DELETE = 0x2E;
    if (!pnKeyCode || *pnKeyCode != VK_DELETE)
        return;
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (nRow1 < 0 || nCol1 < 0)
        return;
    // The header row and the row-number column are never cleared.
    nRow1 = std::max(nRow1, 1);
    nCol1 = std::max(nCol1, 1);
    const int nRows = nRow2 - nRow1 + 1;
    const int nCols = nCol2 - nCol1 + 1;
    if (nRows < 1 || nCols < 1)
        return;
    CNonXmlCharDrop nothingLeftOut;
    ExecuteBlockPaste(nRow1, nCol1, nRows, nCols, QString(), nothingLeftOut, {}, true);
}

void CWorkView::FitRowHeight(int row)
{
    m_grid.setRowHeight(row, CalcRowHeight(row));
}
