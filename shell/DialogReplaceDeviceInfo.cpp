/*
 * Shows the replacement parts of a profile's first DEVICE section in a grid and turns the ticked
 * rows into an index table. The constructor builds the widgets and calls OnInitDialog, which fills
 * the grid and then numbers its rows. A tick reaches AfterEdit, which decides whether the export
 * button is enabled; pressing that button builds the table and ends the dialog with IDOK.
 * Cancelling ends it with 0 and leaves the table empty. Grid row n stands for part n - 1, and the
 * table depends on that.
 */
#include "shell/DialogReplaceDeviceInfo.h"

#include "core/EventGuard.h"
#include "core/HoldableText.h"
#include "model/ProfileModel.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/TalliskerApp.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace {

enum : unsigned {
    IDS_REPLACE_CANCEL = 63199,
    IDS_EXPORT = 63551,
    IDS_CAPTION = 63553,
    IDS_HEADER_EXPORT = 63554,
    IDS_HEADER_PART = 63555,
    IDS_COLUMN_WIDTHS = 63556,
    IDS_WIDTH_SEPARATORS = 63557,
    IDS_NOTE = 63561,
};

constexpr int kCheckCol = 1;
constexpr int kPartCol = 2;
constexpr int kUnreadableWidth = 3000;
constexpr short kKeyEscape = 27;

// The replacement parts of the profile's first DEVICE section.
CMSF_Profile_PartArray ReplacementParts(CMSF_Profile_ProfileData* pProfile, bool* pbHasDevice = nullptr)
{
    CMSF_Profile_PartArray parts;
    // Cleared first, so that both early returns below report no device.
    if (pbHasDevice)
        *pbHasDevice = false;
    if (!pProfile)
        return parts;
    CMSF_Profile_SectionArray devices;
    pProfile->Get(SECTIONTYPE_DEVICE, devices);
    if (devices.isEmpty())
        return parts;
    // Set as soon as a DEVICE section exists, even if it holds no replacement parts.
    if (pbHasDevice)
        *pbHasDevice = true;
    devices.first()->Get(PARTTYPE_DEVICE_INFO_REPLACE, parts);
    return parts;
}

}  // namespace

DialogReplaceDeviceInfo::DialogReplaceDeviceInfo(quint32 /*dwKind*/, QWidget* pParent,
                                                 CMSF_Profile_ProfileData* pProfile)
    : QDialog(pParent), m_pProfile(pProfile)
{
    // If there is no application object either, the profile stays null and the grid shows just its
    // header row.
    if (!m_pProfile) {
        if (CTalliskerApp* pApp = GetTalliskerApp())
            m_pProfile = pApp->m_clsCommonUtility.m_pProfile;
    }
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("63549"));
    m_pLabel->setWordWrap(true);
    m_pGrid = new CGrid(this);
    connect(m_pGrid, &CGrid::CharsLeftOut, this, &TellCharsLeftOut);
    m_pGrid->setObjectName(QStringLiteral("63546"));
    m_pExportButton = new QPushButton(this);
    m_pExportButton->setObjectName(QStringLiteral("63550"));
    m_pCancelButton = new QPushButton(this);
    m_pCancelButton->setObjectName(QStringLiteral("2"));

    // The buttons keep to the bottom right corner and the grid takes the rest.
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pButtons->addWidget(m_pExportButton);
    pButtons->addWidget(m_pCancelButton);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pLabel);
    pLayout->addWidget(m_pGrid, 1);
    pLayout->addLayout(pButtons);
    resize(620, 360);

    // Qt does not support exceptions thrown out of a slot, so each handler that runs dialog code
    // here goes through RunGuarded.
    connect(m_pExportButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnBnClickedExport(); }); });
    connect(m_pCancelButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnCancel(); }); });
    // The handler writes its answer through pbCancel while the signal is being delivered, so this
    // connection must stay a direct one.
    connect(m_pGrid, &CGrid::BeforeEdit, this,
            [this](int nRow, int nCol, bool* pbCancel) { RunGuarded([&] { BeforeEdit(nRow, nCol, pbCancel); }); });
    connect(m_pGrid, &CGrid::AfterEdit, this,
            [this](int nRow, int nCol) { RunGuarded([&] { AfterEdit(nRow, nCol); }); });
    connect(m_pGrid, &CGrid::KeyDown, this,
            [this](short* pnKeyCode, short nShift) { RunGuarded([&] { OnKeyDown(pnKeyCode, nShift); }); });

    OnInitDialog();
}

int DialogReplaceDeviceInfo::DoModal()
{
    return exec();
}

void DialogReplaceDeviceInfo::GetReplaceDeviceInfo(QList<int>& table) const
{
    table = m_arrReplaceDeviceInfo;
}

int DialogReplaceDeviceInfo::OnInitDialog()
{
    const CWaitCursor wait;
    setWindowTitle(LoadResourceString(IDS_CAPTION));
    // CreateReplaceDeviceInfoTbl only appends, so the table has to start empty to hold one entry
    // per part.
    m_arrReplaceDeviceInfo.clear();
    InitGridData();
    m_pExportButton->setText(LoadResourceString(IDS_EXPORT));
    m_pCancelButton->setText(LoadResourceString(IDS_REPLACE_CANCEL));
    m_pLabel->setText(LoadResourceString(IDS_NOTE));
    // Must follow InitGridData, which sets the final number of rows.
    SetRowNo();
    m_pGrid->setTabBehavior(CGrid::eTabControls);
    // No row is ticked yet; AfterEdit enables the button with the first tick.
    m_pExportButton->setEnabled(false);
    m_pCancelButton->setFocus();
    return 1;
}

// With "," as separator, "800,,2a" gives 800, 3000, 3000, since an empty token and one with a
// letter both count as unreadable. An empty text gives a single 3000.
QList<int> DialogReplaceDeviceInfo::ParseColumnWidths(const QString& widths, const QString& separators)
{
    QList<int> result;
    QString token;
    auto finish = [&] {
        // Digits are checked one by one because toLongLong would also accept a sign or surrounding
        // spaces; this way a width cannot be negative.
        bool bDigits = !token.isEmpty();
        for (const QChar ch : std::as_const(token))
            bDigits = bDigits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        bool bOk = false;
        const qlonglong value = bDigits ? token.toLongLong(&bOk) : 0;
        // A number such as 3000000000 fits qlonglong but not int and falls back to 3000, as does
        // one too long for qlonglong.
        result.append(bOk && value <= INT_MAX ? static_cast<int>(value) : kUnreadableWidth);
        token.clear();
    };
    for (const QChar ch : widths) {
        if (separators.contains(ch))
            finish();
        else
            token.append(ch);
    }
    // The last token has no separator behind it and is closed here. A text that ends in a
    // separator therefore yields one more 3000.
    finish();
    return result;
}

void DialogReplaceDeviceInfo::InitGridData()
{
    CGrid& grid = *m_pGrid;
    // Redrawing stays off until the last row is filled, so the grid is not painted half built.
    grid.setRedraw(0);
    grid.setRows(1);
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int col = 0; col < 3; ++col)
        grid.setMergeCol(col, true);

    grid.setTextMatrix(0, kCheckCol, LoadResourceString(IDS_HEADER_EXPORT));
    grid.setTextMatrix(0, kPartCol, LoadResourceString(IDS_HEADER_PART));
    grid.setCell(CGrid::eCellAlignment, 0, 0, 0, 2, CGrid::eAlignCenterCenter);
    grid.setColAlignment(kCheckCol, CGrid::eAlignLeftCenter);
    grid.setColAlignment(kPartCol, CGrid::eAlignLeftCenter);

    grid.setEditable(CGrid::eEditKeyboardMouse);
    grid.setColDataType(kCheckCol, CGrid::eDataTypeBoolean);
    grid.setFillStyle(CGrid::eFillRepeat);
    grid.setShowComboButton(CGrid::eComboButtonAlways);

    const QList<int> widths =
        ParseColumnWidths(LoadResourceString(IDS_COLUMN_WIDTHS), LoadResourceString(IDS_WIDTH_SEPARATORS));
    // Bounded by both counts: surplus widths are ignored, and a column without an entry keeps the
    // width it had.
    for (int col = 0; col < grid.Cols() && col < widths.size(); ++col)
        grid.setColWidth(col, widths[col]);

    grid.setRowHeightMin(grid.RowHeight(0));
    grid.setAllowUserResizing(CGrid::eResizeColumns);

    const CMSF_Profile_PartArray parts = ReplacementParts(m_pProfile);
    // One row more than there are parts, because row 0 is the header. Part i goes to row i + 1,
    // and its label "A" with comment "B" reads "A(B)".
    grid.setRows(static_cast<int>(parts.size()) + 1);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const CMSF_Profile_PartInfo* pPart = parts[i];
        grid.setTextMatrix(static_cast<int>(i) + 1, kPartCol,
                           pPart->m_strLabel + QLatin1Char('(') + pPart->m_strComment + QLatin1Char(')'));
    }
    grid.setRedraw(1);
}

void DialogReplaceDeviceInfo::SetRowNo()
{
    // Starts below the header, so the number shown is the part's index plus one.
    for (int row = 1; row < m_pGrid->Rows(); ++row)
        m_pGrid->setTextMatrix(row, 0, QString::number(row));
    m_pGrid->setColAlignment(0, CGrid::eAlignCenterCenter);
}

void DialogReplaceDeviceInfo::BeforeEdit(int /*nRow*/, int nCol, bool* pbCancel)
{
    // Only the check box column may be edited; the part names are for reading.
    if (nCol != kCheckCol && pbCancel)
        *pbCancel = true;
}

void DialogReplaceDeviceInfo::AfterEdit(int /*nRow*/, int nCol)
{
    // All rows are looked at again, since clearing one tick must leave the button enabled while
    // another row is still ticked.
    if (nCol == kCheckCol)
        m_pExportButton->setEnabled(ChkTargetSelected(kCheckCol));
}

bool DialogReplaceDeviceInfo::ChkTargetSelected(int nCol) const
{
    // Begins after the fixed rows, which hold the header and no check box.
    for (int row = m_pGrid->FixedRows(); row < m_pGrid->Rows(); ++row) {
        if (m_pGrid->Cell(CGrid::eCellChecked, row, nCol) == CGrid::eChecked)
            return true;
    }
    return false;
}

void DialogReplaceDeviceInfo::OnKeyDown(short* pnKeyCode, short /*nShift*/)
{
    if (pnKeyCode && *pnKeyCode == kKeyEscape) {
        *pnKeyCode = 0;
        OnCancel();
    }
}

void DialogReplaceDeviceInfo::CreateReplaceDeviceInfoTbl()
{
    bool bHasDevice = false;
    // Called only for the flag; the parts themselves are already in the grid.
    ReplacementParts(m_pProfile, &bHasDevice);
    if (!bHasDevice)
        return;
    // With three parts and the first and third ticked, this appends 0, -1, 2. Unticked parts keep
    // their place, so position and part index stay in step.
    for (int row = 1; row < m_pGrid->Rows(); ++row)
        m_arrReplaceDeviceInfo.append(m_pGrid->Cell(CGrid::eCellChecked, row, kCheckCol) == CGrid::eChecked ? row - 1 : -1);
}

void DialogReplaceDeviceInfo::OnBnClickedExport()
{
    // The table has to be complete before done ends the dialog, because the caller reads it once
    // DoModal returns.
    CreateReplaceDeviceInfoTbl();
    done(IDOK);
}

void DialogReplaceDeviceInfo::OnCancel()
{
    // Nothing is added to the table on this way out, so GetReplaceDeviceInfo then hands back an
    // empty list.
    done(0);
}

void DialogReplaceDeviceInfo::reject()
{
    // QDialog also calls reject for an Esc that reaches the dialog itself, so that key ends with
    // the same result as one pressed in the grid.
    OnCancel();
}
