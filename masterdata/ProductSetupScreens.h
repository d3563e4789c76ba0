// The setup screens of the lists products and sales lines name, each a
// whole-table master screen whose grid row is taken by a click:
//  - fAccJenisProduk (F02, "Product Category"): codes of up to five capitals
//    typed by the user; after a new category the screen is ready for the
//    next; closing it reloads the program's category list;
//  - frmSatuan (S06, "Unit Setup"): units with their symbol, the number of
//    size inputs a line in the unit asks for and their captions;
//  - frmSpecialPrice (S07, "Configure Sales Price Option"): the special
//    sales-price options; the value box shows only for the two kinds that
//    use a percentage.
// A record that products or document lines still name is not deleted.
#pragma once

#include "masterdata/CodeNameScreen.h"
#include "masterdata/ProductSetupStores.h"
#include "report/ReportRequest.h"

#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace lumerak {

class fAccJenisProduk : public CodeNameScreen {
    Q_OBJECT
public:
    explicit fAccJenisProduk(const ScreenContext &context, QWidget *parent = nullptr);
    ~fAccJenisProduk() override;

protected:
    void SetBahasa() override;
    Rights toolbarCommands() const override;
    QString missingCodeText() const override;
};

// What the unit and special-price screens share over their store: the code
// box (kept as typed) and the name box, a code required before a save, a
// record looked up by the code as typed, a delete refused while others name
// the record (one the books refuse told with their text), the list printed
// with the print right.
template <typename Store> class SetupRecordScreen : public MasterScreen {
public:
    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    virtual ReportRequest printRequest() const = 0;

protected:
    SetupRecordScreen(const ScreenContext &context, QWidget *parent);
    bool codeExists(const QString &code) override;
    bool validate() override;
    bool deleteRefused() override;
    bool HapusData() override;
    void CetakLaporan() override;

    Store m_store;
    QLineEdit *m_kode = nullptr, *m_nama = nullptr;
};

extern template class SetupRecordScreen<SatuanStore>;
extern template class SetupRecordScreen<SpecialPriceStore>;

class frmSatuan : public SetupRecordScreen<SatuanStore> {
    Q_OBJECT
public:
    explicit frmSatuan(const ScreenContext &context, QWidget *parent = nullptr);
    QRadioButton *option(int dimensi) const { return m_options[dimensi]; }
    QLineEdit *txtLabel(int i) const { return m_labels[i]; }
    ReportRequest printRequest() const override;
    int dimensi() const;

protected:
    void SetBahasa() override;
    void BlankForm() override;
    bool CetakData() override;
    bool RekamData() override;
    bool RekamData2() override;
    void LoadGrid() override;

private:
    SatuanStore::Unit typed() const;

    std::array<QLineEdit *, 3> m_labels{};
    std::array<QRadioButton *, 4> m_options{};
    QButtonGroup *m_group;
    QLabel *m_lblName, *m_lblSimbol, *m_lblDemensi;
    std::array<QLabel *, 3> m_lblLabels{};
};

class frmSpecialPrice : public SetupRecordScreen<SpecialPriceStore> {
    Q_OBJECT
public:
    explicit frmSpecialPrice(const ScreenContext &context, QWidget *parent = nullptr);
    QLineEdit *txtValue() const { return m_value; }
    QRadioButton *typeOption(int type) const { return m_types[type - 1]; }
    QRadioButton *rangeOption(int range) const { return m_ranges[range - 1]; }
    ReportRequest printRequest() const override;

protected:
    void SetBahasa() override;
    void BlankForm() override;
    bool CetakData() override;
    bool RekamData() override;
    bool RekamData2() override;
    void LoadGrid() override;

private:
    SpecialPriceStore::Option typed() const;
    void typeChosen(int type);

    QLineEdit *m_value;
    std::array<QRadioButton *, 4> m_types{};
    std::array<QRadioButton *, 2> m_ranges{};
    QButtonGroup *m_typeGroup, *m_rangeGroup;
    QLabel *m_lblName, *m_lblSimbol, *m_lblDemensi, *m_label1, *m_label2, *m_label3;
};

} // namespace lumerak
