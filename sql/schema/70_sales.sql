-- Sales orders and sales invoices with their lines and the receipts applied
-- to them. Orders and invoices are numbered per branch (01.24.00001).

CREATE TABLE SalesOrder (
    NoSO VARCHAR(30) NOT NULL PRIMARY KEY,
    TglSO DATE,
    TglJtp DATE,
    JamTglSO TIMESTAMP,
    JamTglJtp TIMESTAMP,
    KodeCus VARCHAR(20),
    CusPO VARCHAR(30),
    TglCusPO DATE,
    TypeTaxJual INTEGER DEFAULT 0,
    Ket VARCHAR(255),
    Bruto DOUBLE PRECISION NOT NULL DEFAULT 0,
    Netto DOUBLE PRECISION NOT NULL DEFAULT 0,
    PPN DOUBLE PRECISION NOT NULL DEFAULT 0,
    Disc DOUBLE PRECISION NOT NULL DEFAULT 0,
    Total DOUBLE PRECISION NOT NULL DEFAULT 0,
    Bayar DOUBLE PRECISION NOT NULL DEFAULT 0,
    Expres DOUBLE PRECISION NOT NULL DEFAULT 0,
    Lain INTEGER DEFAULT 0,
    Saldo DOUBLE PRECISION NOT NULL DEFAULT 0,
    NoUser VARCHAR(10),
    nPPN DOUBLE PRECISION DEFAULT 0,
    Terbilang VARCHAR(500),
    KodeSales VARCHAR(20),
    TglEntry TIMESTAMP,
    LastUpdate TIMESTAMP,
    BILL BOOLEAN NOT NULL DEFAULT FALSE,
    QC BOOLEAN NOT NULL DEFAULT FALSE,
    PAID BOOLEAN NOT NULL DEFAULT FALSE,
    TAKE BOOLEAN NOT NULL DEFAULT FALSE,
    CANCELED BOOLEAN NOT NULL DEFAULT FALSE,
    DELETED BOOLEAN NOT NULL DEFAULT FALSE,
    EXPRESS BOOLEAN NOT NULL DEFAULT FALSE,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    KODEGERAK VARCHAR(10),
    PRINT BOOLEAN NOT NULL DEFAULT FALSE,
    ShippingAddress1 VARCHAR(100),
    ShippingAddress2 VARCHAR(100),
    ShippingAddress3 VARCHAR(100),
    TglCANCELED DATE,
    NoteCANCELED VARCHAR(255)
);
CREATE INDEX ix_SalesOrder_TglSO ON SalesOrder (TglSO);
CREATE INDEX ix_SalesOrder_KodeCus ON SalesOrder (KodeCus, NoSO);
-- The packing and delivery windows' order search reads the orders in this order, a page at a time.
CREATE INDEX ix_SalesOrder_CusDate ON SalesOrder (KodeCus, TglSO, NoSO);
CREATE INDEX ix_SalesOrder_Branch ON SalesOrder (KodePerusahaan, KodeCabang);

CREATE TABLE SalesOrderDetail (
    ID @ROWID@,
    NoSO VARCHAR(30) NOT NULL,
    TglSO DATE,
    KodeCus VARCHAR(20),
    KodeBrg VARCHAR(30),
    Diskripsi VARCHAR(255),
    Qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    Satuan VARCHAR(20),
    Panjang DOUBLE PRECISION DEFAULT 1,
    Lebar DOUBLE PRECISION DEFAULT 1,
    Qty2 DOUBLE PRECISION DEFAULT 1,
    Harga DOUBLE PRECISION DEFAULT 0,
    Disc DOUBLE PRECISION DEFAULT 0,
    Netto DOUBLE PRECISION DEFAULT 0,
    PPN DOUBLE PRECISION DEFAULT 0,
    Total DOUBLE PRECISION DEFAULT 0,
    nDis DOUBLE PRECISION DEFAULT 0,
    nPPN DOUBLE PRECISION DEFAULT 0,
    HargaExpress DOUBLE PRECISION DEFAULT 0,
    nExpress DOUBLE PRECISION DEFAULT 0,
    Hargalain DOUBLE PRECISION DEFAULT 0,
    nHargalain DOUBLE PRECISION DEFAULT 0,
    Bruto DOUBLE PRECISION DEFAULT 0,
    QtyOrder DOUBLE PRECISION DEFAULT 0,
    QtyRetur DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemBill DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemAmbil DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemQC DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemMerk VARCHAR(100),
    ItemRemark VARCHAR(255),
    SpecialPrice VARCHAR(10),
    OriginalPrice DOUBLE PRECISION DEFAULT 0,
    NoUrutNota INTEGER DEFAULT 0,
    ItemKe INTEGER DEFAULT 0,
    ItemTotal INTEGER DEFAULT 0
);
CREATE INDEX ix_SalesOrderDetail_NoSO ON SalesOrderDetail (NoSO, NoUrutNota);
CREATE INDEX ix_SalesOrderDetail_KodeBrg ON SalesOrderDetail (KodeBrg);

-- Down payments received on a sales order.
CREATE TABLE SalesOrderBayar (
    ID @ROWID@,
    NoSO VARCHAR(30) NOT NULL,
    TglBKM DATE,
    NoBKM VARCHAR(30),
    KodeCus VARCHAR(20),
    CaraBayar VARCHAR(20),
    Memo VARCHAR(255),
    Jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_SalesOrderBayar_NoSO ON SalesOrderBayar (NoSO);
CREATE INDEX ix_SalesOrderBayar_NoBKM ON SalesOrderBayar (NoBKM);
CREATE INDEX ix_SalesOrderBayar_KodeCus ON SalesOrderBayar (KodeCus);

CREATE TABLE Invoice (
    NoInvoice VARCHAR(30) NOT NULL PRIMARY KEY,
    TglInvoice DATE,
    CusPO VARCHAR(30),
    TglOrder DATE,
    JamOrder TIMESTAMP,
    TglJtp DATE,
    JamTglInvoice TIMESTAMP,
    JamTglJtp TIMESTAMP,
    KodeCus VARCHAR(20),
    Ket VARCHAR(255),
    Bruto DOUBLE PRECISION NOT NULL DEFAULT 0,
    Netto DOUBLE PRECISION NOT NULL DEFAULT 0,
    PPN DOUBLE PRECISION NOT NULL DEFAULT 0,
    Disc DOUBLE PRECISION NOT NULL DEFAULT 0,
    Total DOUBLE PRECISION NOT NULL DEFAULT 0,
    Bayar DOUBLE PRECISION NOT NULL DEFAULT 0,
    Expres DOUBLE PRECISION NOT NULL DEFAULT 0,
    TypeTaxJual INTEGER DEFAULT 0,
    Lain INTEGER DEFAULT 0,
    Saldo DOUBLE PRECISION NOT NULL DEFAULT 0,
    NoUser VARCHAR(10),
    nPPN DOUBLE PRECISION DEFAULT 0,
    Terbilang VARCHAR(500),
    KodeSales VARCHAR(20),
    TglEntry TIMESTAMP,
    LastUpdate TIMESTAMP,
    QC BOOLEAN NOT NULL DEFAULT FALSE,
    TAKE BOOLEAN NOT NULL DEFAULT FALSE,
    COD BOOLEAN NOT NULL DEFAULT FALSE,
    PAID BOOLEAN NOT NULL DEFAULT FALSE,
    CANCELED BOOLEAN NOT NULL DEFAULT FALSE,
    DELETED BOOLEAN NOT NULL DEFAULT FALSE,
    BILL BOOLEAN NOT NULL DEFAULT FALSE,
    EXPRESS BOOLEAN NOT NULL DEFAULT FALSE,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    KODEGERAK VARCHAR(10),
    PRINT BOOLEAN NOT NULL DEFAULT FALSE,
    ShippingAddress1 VARCHAR(100),
    ShippingAddress2 VARCHAR(100),
    ShippingAddress3 VARCHAR(100),
    TglCANCELED DATE,
    NoteCANCELED VARCHAR(255),
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30),
    -- Pieces left to deliver: the lines' (Qty - ItemAmbil) x Qty2, kept by
    -- the invoice's save, cancel and deliveries (sales/InvoiceRemain.h).
    PcsSisa DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX ix_Invoice_TglInvoice ON Invoice (TglInvoice);
-- The invoice search's order; the pieces left in it, so "Remain Greater Than" skips an invoice that does not pass
-- without reading its row.
CREATE INDEX ix_Invoice_KodeCus ON Invoice (KodeCus, NoInvoice, PcsSisa);
-- The packing and delivery windows' invoice search reads the invoices in this order, a page at a time.
CREATE INDEX ix_Invoice_CusDate ON Invoice (KodeCus, TglInvoice, NoInvoice);
CREATE INDEX ix_Invoice_CusPO ON Invoice (CusPO);
CREATE INDEX ix_Invoice_TglOrder ON Invoice (TglOrder);
CREATE INDEX ix_Invoice_TglJtp ON Invoice (TglJtp);
CREATE INDEX ix_Invoice_Branch ON Invoice (KodePerusahaan, KodeCabang);

CREATE TABLE InvoiceDetail (
    ID @ROWID@,
    NoInvoice VARCHAR(30) NOT NULL,
    TglInvoice DATE,
    KodeCus VARCHAR(20),
    KodeBrg VARCHAR(30),
    Diskripsi VARCHAR(255),
    Qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    Satuan VARCHAR(20),
    Panjang DOUBLE PRECISION DEFAULT 1,
    Lebar DOUBLE PRECISION DEFAULT 1,
    Qty2 DOUBLE PRECISION DEFAULT 1,
    Harga DOUBLE PRECISION DEFAULT 0,
    Disc DOUBLE PRECISION DEFAULT 0,
    Netto DOUBLE PRECISION DEFAULT 0,
    PPN DOUBLE PRECISION DEFAULT 0,
    Total DOUBLE PRECISION DEFAULT 0,
    nDis DOUBLE PRECISION DEFAULT 0,
    nPPN DOUBLE PRECISION DEFAULT 0,
    HargaExpress DOUBLE PRECISION DEFAULT 0,
    nExpress DOUBLE PRECISION DEFAULT 0,
    Hargalain DOUBLE PRECISION DEFAULT 0,
    nHargalain DOUBLE PRECISION DEFAULT 0,
    Bruto DOUBLE PRECISION DEFAULT 0,
    QtyOrder DOUBLE PRECISION DEFAULT 0,
    QtyRetur DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemAmbil DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemQC DOUBLE PRECISION NOT NULL DEFAULT 0,
    -- The quantity, in the line's unit, that sales returns released before
    -- delivery: raised by the returns, only read by the deliveries (what is
    -- left to deliver is Qty less what was delivered less this)
    ItemReturLepas DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemMerk VARCHAR(100),
    ItemRemark VARCHAR(255),
    SpecialPrice VARCHAR(10),
    OriginalPrice DOUBLE PRECISION DEFAULT 0,
    NoUrutNota INTEGER DEFAULT 0,
    HPPRATA DOUBLE PRECISION DEFAULT 0,
    Jasa BOOLEAN NOT NULL DEFAULT FALSE,
    HPP DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemKe INTEGER DEFAULT 0,
    ItemTotal INTEGER DEFAULT 0,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_InvoiceDetail_NoInvoice ON InvoiceDetail (NoInvoice, NoUrutNota);
CREATE INDEX ix_InvoiceDetail_LineKey ON InvoiceDetail (NoInvoice, KodeBrg, ItemKe);
CREATE INDEX ix_InvoiceDetail_KodeBrg ON InvoiceDetail (KodeBrg);

-- Receipts applied to invoices, one row per invoice and receipt voucher.
CREATE TABLE InvoiceBayar (
    ID @ROWID@,
    NoInvoice VARCHAR(30) NOT NULL,
    TglBKM DATE,
    NoBKM VARCHAR(30),
    KodeCus VARCHAR(20),
    CaraBayar VARCHAR(20),
    Memo VARCHAR(255),
    Jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_InvoiceBayar_NoInvoice ON InvoiceBayar (NoInvoice);
CREATE INDEX ix_InvoiceBayar_NoBKM ON InvoiceBayar (NoBKM);
CREATE INDEX ix_InvoiceBayar_KodeCus ON InvoiceBayar (KodeCus, NoBKM, NoInvoice, ID);
CREATE INDEX ix_InvoiceBayar_TglBKM ON InvoiceBayar (TglBKM);
