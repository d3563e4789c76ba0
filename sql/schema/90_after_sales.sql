-- What follows a sales invoice: packing documents, deliveries (goods
-- collection) and sales returns. Packing and delivery lines find their
-- invoice line again by KodeBrg, ItemKe and ItemTotal.

CREATE TABLE QC (
    NoQC VARCHAR(30) NOT NULL PRIMARY KEY,
    TglQC DATE,
    JamQC TIMESTAMP,
    Ket VARCHAR(255),
    NoInvoice VARCHAR(30),
    NoUser VARCHAR(10),
    TglEntry TIMESTAMP,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    Print BOOLEAN NOT NULL DEFAULT FALSE
);
CREATE INDEX ix_QC_NoInvoice ON QC (NoInvoice);
CREATE INDEX ix_QC_TglQC ON QC (TglQC);
CREATE INDEX ix_QC_Branch ON QC (KodePerusahaan, KodeCabang);

CREATE TABLE QCDetail (
    ID @ROWID@,
    NoQC VARCHAR(30) NOT NULL,
    KodeBrg VARCHAR(30),
    NamaBrg VARCHAR(100),
    Qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    Satuan VARCHAR(20),
    ItemQC DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemMerk VARCHAR(100),
    ItemRemak VARCHAR(255),
    Panjang DOUBLE PRECISION DEFAULT 1,
    Lebar DOUBLE PRECISION DEFAULT 1,
    Qty2 DOUBLE PRECISION DEFAULT 1,
    ItemKe INTEGER DEFAULT 0,
    ItemTotal INTEGER DEFAULT 0,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10)
);
CREATE INDEX ix_QCDetail_NoQC ON QCDetail (NoQC);

CREATE TABLE Collected (
    NoPengambilan VARCHAR(30) NOT NULL PRIMARY KEY,
    TglPengambilan DATE,
    Ket VARCHAR(255),
    NoInvoice VARCHAR(30),
    KodeCus VARCHAR(20),
    JamPengambilan TIMESTAMP,
    NoUser VARCHAR(10),
    TglEntry TIMESTAMP,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10)
);
CREATE INDEX ix_Collected_NoInvoice ON Collected (NoInvoice);
CREATE INDEX ix_Collected_TglPengambilan ON Collected (TglPengambilan);
CREATE INDEX ix_Collected_Branch ON Collected (KodePerusahaan, KodeCabang);
-- The delivery numbering reads a branch's longest number, then the highest
-- counter among numbers of that length (characters 7 on for a two-character
-- branch): both from the top of this index
CREATE INDEX ix_Collected_Number ON Collected (KodePerusahaan, KodeCabang, LENGTH(NoPengambilan), SUBSTR(NoPengambilan, 7));

CREATE TABLE CollectedDetail (
    ID @ROWID@,
    NoPengambilan VARCHAR(30) NOT NULL,
    NoInvoice VARCHAR(30),
    KodeBrg VARCHAR(30),
    NamaBrg VARCHAR(100),
    Qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemAmbil DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemMerk VARCHAR(100),
    ItemRemak VARCHAR(255),
    Satuan VARCHAR(20),
    Panjang DOUBLE PRECISION DEFAULT 1,
    Lebar DOUBLE PRECISION DEFAULT 1,
    Qty2 DOUBLE PRECISION DEFAULT 1,
    ItemKe INTEGER DEFAULT 0,
    ItemTotal INTEGER DEFAULT 0,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10)
);
CREATE INDEX ix_CollectedDetail_NoPengambilan ON CollectedDetail (NoPengambilan);
CREATE INDEX ix_CollectedDetail_NoInvoice ON CollectedDetail (NoInvoice);

-- Sales returns, numbered per user.
CREATE TABLE InvoiceRetur (
    ReturID VARCHAR(30) NOT NULL PRIMARY KEY,
    NoInvoice VARCHAR(30),
    TglRetur DATE,
    TglInvoice DATE,
    KodeCus VARCHAR(20),
    Ket VARCHAR(255),
    Bruto DOUBLE PRECISION NOT NULL DEFAULT 0,
    Netto DOUBLE PRECISION NOT NULL DEFAULT 0,
    PPN DOUBLE PRECISION NOT NULL DEFAULT 0,
    Disc DOUBLE PRECISION NOT NULL DEFAULT 0,
    Total DOUBLE PRECISION NOT NULL DEFAULT 0,
    Bayar DOUBLE PRECISION NOT NULL DEFAULT 0,
    Saldo DOUBLE PRECISION NOT NULL DEFAULT 0,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    NoUser VARCHAR(10),
    nPPN DOUBLE PRECISION DEFAULT 0,
    Ket2 VARCHAR(255),
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_InvoiceRetur_NoInvoice ON InvoiceRetur (NoInvoice);
CREATE INDEX ix_InvoiceRetur_TglRetur ON InvoiceRetur (TglRetur);
CREATE INDEX ix_InvoiceRetur_KodeCus ON InvoiceRetur (KodeCus, TglRetur, ReturID);
CREATE INDEX ix_InvoiceRetur_NumberSuffix ON InvoiceRetur (SUBSTR(ReturID, 11));

CREATE TABLE InvoiceReturDetail (
    ID @ROWID@,
    ReturID VARCHAR(30) NOT NULL,
    TglRetur DATE,
    KodeBrg VARCHAR(30),
    Diskripsi VARCHAR(255),
    Qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    Satuan VARCHAR(20),
    Harga DOUBLE PRECISION DEFAULT 0,
    Total DOUBLE PRECISION DEFAULT 0,
    Panjang DOUBLE PRECISION DEFAULT 1,
    Lebar DOUBLE PRECISION DEFAULT 1,
    Qty2 DOUBLE PRECISION DEFAULT 1,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    Disc DOUBLE PRECISION DEFAULT 0,
    Netto DOUBLE PRECISION DEFAULT 0,
    PPN DOUBLE PRECISION DEFAULT 0,
    nDis DOUBLE PRECISION DEFAULT 0,
    nPPN DOUBLE PRECISION DEFAULT 0,
    HPP DOUBLE PRECISION DEFAULT 0,
    NoUrutNota INTEGER,
    JurnalID VARCHAR(30),
    -- What the save moved, so the delete takes back exactly that: the gross
    -- of the line, the part of the quantity that was not yet delivered (the
    -- invoice line's unit), and in stock units what went on hand and off order.
    Bruto DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemReturLepas DOUBLE PRECISION NOT NULL DEFAULT 0,
    QtyStok DOUBLE PRECISION NOT NULL DEFAULT 0,
    StokLepas DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX ix_InvoiceReturDetail_ReturID ON InvoiceReturDetail (ReturID);
