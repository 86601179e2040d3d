/*
 * Builds a generic record dialog from the table catalogue. Form_Load reads CurTable and AddNew and
 * builds one TextBox per field. It then binds a clsTable to the inventory and either fills the
 * country default or loads the record keyed by RecordID. SaveRecord writes through the data
 * object's UpdateRecord or AddRecord, and Form_Unload closes the recordset and drops the data
 * object. The OwnerForm accessors reach the boxes by index, and box 0 is the locked key.
 */
#include "StandInRecordDialog.h"

#include "CstmBtn.h"
#include "Globals.h"
#include "Placement.h"
#include "SharedHelpers.h"
#include "Tables.h"
#include "TextBox.h"
#include "basZentra.h"
#include "clsTable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

StandInRecordDialog::StandInRecordDialog(const QString& formName) {
    setObjectName(formName);
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    layout->addWidget(lblTitle);
    m_fields = new QWidget(this);
    layout->addWidget(m_fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new PelButtons::CstmBtn(this, QStringLiteral("cmdOK"));
    cmdOK->SetCaption(QStringLiteral("OK"));
    cmdCancel = new PelButtons::CstmBtn(this, QStringLiteral("cmdCancel"));
    cmdCancel->SetCaption(QStringLiteral("Cancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    UseButtons(cmdOK, cmdCancel);
}

StandInRecordDialog::~StandInRecordDialog() = default;

void StandInRecordDialog::BuildBoxes(qint16 table) {
    // The old field panel is deleted together with its boxes, so m_boxes must be cleared of the
    // stale pointers. The new panel is inserted at position 1, between the title and the buttons.
    delete m_fields;
    m_boxes.clear();
    m_fields = new QWidget(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_fields);
    m_layout = new QFormLayout(m_fields);
    const TableInfo& info = Tables[table];
    for (int field = 0; field < info.FieldCount; ++field) {
        auto* box = new TextBox(m_fields);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(field));
        box->setMinimumWidth(240);
        const QString format = info.Formats[field];
        // Box 0 holds the key: it is locked and gets none of the input helpers. Every other box
        // highlights on focus, formats on leaving and filters keys by its field's format.
        if (field == 0) {
            box->SetLocked(true);
        } else {
            connect(box, &TextBox::GotFocus, this, [box] { HighlightField(*box); });
            connect(box, &TextBox::LostFocus, this, [box, format] { FormatOnExit(format, *box); });
            connect(box, &TextBox::KeyPress, this,
                    [this, box, format](short& key) { FilterKey(format, key, *box, this); });
        }
        m_layout->addRow(info.Captions[field], box);
        m_boxes.push_back(box);
    }
    // Tab leaves the last field for OK and then Cancel. This requires a FieldCount of at least 1.
    setTabOrder(m_boxes.back(), cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

void StandInRecordDialog::Form_Load() {
    // The table and the mode are fixed here for the whole show; SaveRecord reads these copies
    // rather than CurTable and AddNew.
    m_table = CurTable;
    m_adding = AddNew;
    const QString name = TableDisplayName(m_table);
    setWindowTitle((m_adding ? QStringLiteral("Add ") : QStringLiteral("Modify ")) + name);
    lblTitle->setText(name);
    BuildBoxes(m_table);
    m_data = std::make_unique<clsTable>();
    QString path = InventoryPath;
    m_data->Bind(this, GetConnectString(path));
    if (m_adding) {
        const TableInfo& info = Tables[m_table];
        // In a new record, any field named Country starts at DefaultCountry, with the key skipped.
        // AllBoxesEmpty counts that value as empty.
        for (int field = 1; field < info.FieldCount; ++field)
            if (info.FieldNames[field] == u"Country")
                Box(field)->setText(DefaultCountry);
    } else {
        // Loads the one record whose key field equals RecordID.
        m_data->LoadFormRecord(Tables[m_table],
                               SqlCriteria::Where(Tables[m_table].FieldNames[0],
                                                  SqlCriteria::Compare::Equal, RecordID));
    }
    adjustSize();
    korv::PlaceWindow(*this, korv::Placement::RecordDialog);
    // Focus goes to the first editable box, since box 0 is locked.
    if (m_boxes.size() > 1)
        m_boxes[1]->setFocus();
}

bool StandInRecordDialog::SaveRecord() {
    // A modify always writes. An add with nothing typed reports success without writing, so OK on
    // a blank form makes no empty record.
    if (!m_adding)
        return m_data->UpdateRecord(Tables[m_table]);
    if (AllBoxesEmpty())
        return true;
    QString added;
    if (!m_data->AddRecord(Tables[m_table], added))
        return false;
    // A returned key of "0" becomes "" in NewRecordID.
    NewRecordID = ZeroToEmpty(added);
    return true;
}

void StandInRecordDialog::Form_Unload() {
    // m_data is null when Form_Load did not bind one, so the recordset is closed only when one
    // exists.
    if (m_data)
        m_data->CloseRecordset();
    m_data.reset();
}

bool StandInRecordDialog::AllBoxesEmpty() const {
    for (std::size_t i = 1; i < m_boxes.size(); ++i)
        if (!m_boxes[i]->text().trimmed().isEmpty() && m_boxes[i]->text() != DefaultCountry)
            return false;
    return true;
}

TextBox* StandInRecordDialog::Box(int index) const {
    // An index outside the boxes is reported through Missing under the control name Text1.
    if (index < 0 || index >= static_cast<int>(m_boxes.size()))
        Missing(QStringLiteral("Text1"), index);
    return m_boxes[index];
}

QString StandInRecordDialog::Text1(int index) const {
    return Box(index)->text();
}

void StandInRecordDialog::SetText1(int index, const QString& text) {
    Box(index)->setText(text);
}

void StandInRecordDialog::SetText1Visible(int index, bool visible) {
    Box(index)->setVisible(visible);
}
