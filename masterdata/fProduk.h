// fProduk: the product and service screen (menu F03, "Product Item"). One
// product at a time: code, name, details (Spesifikasi), category, item type (five
// options, each with its own layout of the fields), the Service box, stock,
// sales and purchase units with their factors and prices, beginning and
// current balance, average cost, vendor, the vendor's item code, remarks, the
// five posting accounts (shown while the general ledger is in use) and three
// photo slots filled from a file or the webcam window. Products are found
// through the search frame by eight criteria. The saves are ProdukStore's.
// Each number field is checked as it is left and at Save (NumberBoxCheck)
// before it is reformatted or read: "1e3" is told, never taken as 13; the
// three unit factors take whole numbers only ("0.5" is told, never shown as
// 1 and stored as 0.5). A photo chosen or taken since New or Edit, waiting for
// OK or shown, is part of the record the window keys (KeyedEntry): the Exit
// key leaves it for Save or Cancel. The lists (units, vendor, category,
// accounts) complete nothing from their rows (PickBox): a unit symbol typed is
// stored as typed, never another unit's symbol that begins with it. A change
// writes the beginning balance, the current balance and the average cost
// only when the user typed in the box since the product was shown
// (ShownFigures; the boxes rewrite a figure as it is left, which keeps it
// typed): what sales, purchases and closings stored meanwhile stays.
#pragma once

#include "core/MasterScreen.h"
#include "core/ShownFigures.h"
#include "masterdata/ProdukStore.h"
#include "masterdata/frmCamera.h"
#include "report/ReportRequest.h"

#include <QPointer>
#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace lumerak {

class fProduk : public MasterScreen {
    Q_OBJECT
public:
    explicit fProduk(const ScreenContext &context, QWidget *parent = nullptr);
    ~fProduk() override;

    // The item types' layout routines and the Service box handling.
    void SetTipeDagangan();
    void SetTipeBahanBaku();
    void SetTipeAsetTetap();
    void SetTipeDalamProses();
    void SetTipeBarangJadi();
    void akunjasa();
    void akunproduk();
    // The item type the options show: 1..5, 0 when none is chosen.
    int tipe() const;

    // The category look-ups: TxtJenis left (code -> "code | name" in Combo1)
    // and Combo1 left (its code into TxtJenis: the code of "code | name", or a
    // category's code typed alone).
    void categoryLookUp();
    void comboCategoryLeft();
    // An account list's look-up: a stored or typed code becomes "code | name".
    void accountLookUp(int list);
    // What the vendor box shows of a vendor: its code padded to ten, " | ",
    // its name; the code alone without a name, nothing without a code.
    static QString vendorText(const QString &kodeSup, const QString &namaSup);

    // Photo slots: choose one (shows it; in add and edit opens the source
    // panel), and the panel's four buttons (0 Kamera, 1 File, 2 OK, 3 Cancel).
    void chooseSlot(int slot);
    void cmdImg(int index);
    int IndexFoto() const { return m_indexFoto; }
    // The bytes of each slot as the next save stores them.
    const ProdukStore::Photos &photos() const { return m_photos; }
    // A picture waiting for OK in a slot (a chosen file or a capture).
    bool hasPending(int slot) const { return m_pending[slot].has_value(); }
    // A file chosen for the current slot (File's dialog result: empty when cancelled).
    void fileChosen(const QString &path);
    // A capture of the camera window for a slot; a cleared capture.
    void captureTaken(int slot, const QByteArray &jpeg, const QString &path);
    void captureCleared(int slot, const QString &path);
    // The file dialog File opens; tests put their own in.
    void setPictureChooser(std::function<QString(QWidget *)> chooser) { m_chooser = std::move(chooser); }
    frmCamera *cameraWindow() const { return m_camera; }

    ReportRequest printRequest() const;

    QLineEdit *txtKode() const { return m_kode; }
    QLineEdit *txtNama() const { return m_nama; }
    QPlainTextEdit *txtSpesifikasi() const { return m_spesifikasi; }
    QCheckBox *Check1() const { return m_service; }
    QLineEdit *TxtJenis() const { return m_jenis; }
    QComboBox *Combo1() const { return m_combo1; }
    QRadioButton *option(int tipe) const { return m_options[tipe - 1]; }
    QComboBox *txtSatuan() const { return m_satuan; }
    QLineEdit *txtPecahan() const { return m_pecahan; }
    QComboBox *TxtSatuanJual() const { return m_satuanJual; }
    QLineEdit *TxtPecahanJual() const { return m_pecahanJual; }
    QLineEdit *TxtHargaJual() const { return m_hargaJual; }
    QLineEdit *txtMinimumOrder() const { return m_minimumOrder; }
    QComboBox *TxtSatuanBeli() const { return m_satuanBeli; }
    QLineEdit *TxtPecahanBeli() const { return m_pecahanBeli; }
    QLineEdit *txtHargaBeli() const { return m_hargaBeli; }
    QLineEdit *TxtQAwal() const { return m_qAwal; }
    QLineEdit *TxtOnHand() const { return m_onHand; }
    QLineEdit *TxtHPPRata() const { return m_hppRata; }
    QLabel *LblHppAwal() const { return m_lblHpp; }
    QComboBox *TxtKodeSup() const { return m_kodeSup; }
    QLineEdit *txtKodeRef() const { return m_kodeRef; }
    QPlainTextEdit *txtKet() const { return m_ket; }
    QComboBox *TxtKodeAcc(int i) const { return m_acc[i]; }
    QLabel *lblAcc(int i) const { return m_lblAcc[i]; }
    QGroupBox *frmAcc() const { return m_frmAcc; }
    QLabel *Image1(int k) const { return m_image[k]; }
    QFrame *FrmFoto() const { return m_frmFoto; }
    QLabel *LblMinimumOrder() const { return m_lblMinimumOrder; }
    // Whether the minimum-order pair stands in the left column of its row.
    bool minimumOrderLeft() const { return m_minimumLeft; }

protected:
    void SetBahasa() override;
    void BlankForm() override;
    void formHidup() override;
    void formMati() override;
    bool CetakData() override;
    bool codeExists(const QString &code) override;
    bool validate() override;
    bool RekamData() override;
    bool RekamData2() override;
    bool HapusData() override;
    bool deleteRefused() override;
    QString NomorKode() override;
    void CetakLaporan() override;
    QList<QStringList> searchRows(int criterion, const QString &value) override;
    QWidget *firstField() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFields();
    void buildPhotos();
    void LoadSatuan();
    void LoadLists();
    void serviceToggled(bool ticked);
    void showGroup(const QList<QWidget *> &group, bool shown);
    void placeMinimumOrder(bool left);
    void captionAccounts(const std::array<QString, 5> &captions);
    void setCost(const QString &caption);
    void clearOptions();
    void setTipe(int tipe);
    void showNumber(QLineEdit *field, double value, bool whole = false);
    double number(QLineEdit *field) const;
    void setNumberText(QLineEdit *field, const QString &text);
    void numberLeft(QLineEdit *field, bool whole);
    void showPhoto(int slot);
    // What the next save stores of the three slots, as a text that changes with any of them.
    QString photoState() const;
    ProdukStore::Product typed() const;
    bool tellSaveResult(ProdukStore::SaveResult r, int refusedList);
    // After a save refused by a closing made meanwhile: the stored figure
    // (opening quantity, on hand, average cost) into a box not typed in.
    void followNumber(QLineEdit *field, double stored);
    QString typeCaption(int tipe) const;

    ProdukStore m_store;
    QGridLayout *m_grid = nullptr;
    QLineEdit *m_kode, *m_nama, *m_jenis, *m_pecahan, *m_pecahanJual, *m_hargaJual, *m_minimumOrder, *m_pecahanBeli,
        *m_hargaBeli, *m_qAwal, *m_onHand, *m_hppRata, *m_kodeRef;
    ShownFigures m_figures; // opening quantity, on hand and average cost as shown
    QPlainTextEdit *m_spesifikasi, *m_ket;
    QCheckBox *m_service;
    QComboBox *m_combo1, *m_satuan, *m_satuanJual, *m_satuanBeli, *m_kodeSup;
    std::array<QRadioButton *, 5> m_options{};
    QButtonGroup *m_optionGroup = nullptr;
    std::array<QComboBox *, 5> m_acc{};
    std::array<QLabel *, 5> m_lblAcc{};
    QGroupBox *m_frmAcc = nullptr;
    QLabel *m_lblKode, *m_lblNama, *m_lblSpesifikasi, *m_lblJenis, *m_lblType, *m_lblUnit, *m_lblQtyPerUnit,
        *m_lblUnitJual, *m_lblQtyPerUnitJual, *m_lblHargaJual, *m_lblMinimumOrder, *m_lblSatuanBeli,
        *m_lblPecahanBeli, *m_lblHargaBeli, *m_lblQtyAwal, *m_lblOnHand, *m_lblHpp, *m_lblSuplier,
        *m_lblKodeSuplier, *m_lblKet;
    QList<QWidget *> m_sales, m_minimum, m_purchase, m_cost, m_vendor, m_balances;
    bool m_minimumLeft = false;
    bool m_settingService = false;
    // The category box or code box lost the focus to another window or to a
    // popup rather than to another box of this window: that is no leave.
    bool m_categoryAway = false;

    // A number field shows its value formatted; the value stays exact until the user types.
    struct StoredNumber {
        double value = 0;
        bool edited = true;
    };
    QHash<QLineEdit *, StoredNumber> m_numbers;

    // Photos: the bytes each slot stores, what waits for OK, the current slot.
    ProdukStore::Photos m_photos;
    struct Pending {
        QByteArray bytes;
        QString path;
    };
    std::array<std::optional<Pending>, 3> m_pending;
    int m_indexFoto = 0;
    std::array<QLabel *, 3> m_image{};
    std::array<QToolButton *, 3> m_slotButton{};
    QFrame *m_frmFoto = nullptr;
    std::function<QString(QWidget *)> m_chooser;
    QPointer<frmCamera> m_camera;
};

} // namespace lumerak
