-- The purchase cycle: purchase orders, purchase invoices (whose lines are also
-- the purchase layers that sales and write-offs take their cost from),
-- supplier payments applied to them, and purchase returns. A purchase invoice
-- takes the number of its purchase order.

CREATE TABLE PO (
    NoPO VARCHAR(30) NOT NULL PRIMARY KEY,
    TglPO DATE,
    TglJtp DATE,
    JamTglPO TIMESTAMP,
    JamTglJtp TIMESTAMP,
    KodeSup VARCHAR(20),
    ShippingTerms VARCHAR(100),
    ShippingMethod VARCHAR(100),
    ShippingAddress1 VARCHAR(100),
    ShippingAddress2 VARCHAR(100),
    ShippingAddress3 VARCHAR(100),
    ShippingDate DATE,
    Ket VARCHAR(255),
    Bruto DOUBLE PRECISION NOT NULL DEFAULT 0,
    Netto DOUBLE PRECISION NOT NULL DEFAULT 0,
    PPN DOUBLE PRECISION NOT NULL DEFAULT 0,
    Disc DOUBLE PRECISION NOT NULL DEFAULT 0,
    Total DOUBLE PRECISION NOT NULL DEFAULT 0,
    Bayar DOUBLE PRECISION NOT NULL DEFAULT 0,
    Lain INTEGER DEFAULT 0,
    Saldo DOUBLE PRECISION NOT NULL DEFAULT 0,
    NoUser VARCHAR(10),
    nPPN DOUBLE PRECISION DEFAULT 0,
    Terbilang VARCHAR(500),
    TglEntry TIMESTAMP,
    LastUpdate TIMESTAMP,
    BILL BOOLEAN NOT NULL DEFAULT FALSE,
    PAID BOOLEAN NOT NULL DEFAULT FALSE,
    TAKE BOOLEAN NOT NULL DEFAULT FALSE,
    CANCELED BOOLEAN NOT NULL DEFAULT FALSE,
    DELETED BOOLEAN NOT NULL DEFAULT FALSE,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    KODEGERAK VARCHAR(10),
    PRINT BOOLEAN NOT NULL DEFAULT FALSE,
    TypeTaxBeli INTEGER DEFAULT 0,
    COD BOOLEAN NOT NULL DEFAULT FALSE,
    TglCANCELED DATE,
    NoteCANCELED VARCHAR(255),
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE
);
CREATE INDEX ix_PO_TglPO ON PO (TglPO);
CREATE INDEX ix_PO_KodeSup ON PO (KodeSup, NoPO);
-- The branch's orders, and the draw of the next number: the longest number and
-- its counter among numbers of that length (characters 7 on for a
-- two-character branch), both from the top of this index.
CREATE INDEX ix_PO_Number ON PO (KodePerusahaan, KodeCabang, LENGTH(NoPO), SUBSTR(NoPO, 7));

CREATE TABLE PODetail (
    ID @ROWID@,
    NoPO VARCHAR(30) NOT NULL,
    TglPO DATE,
    KodeSup VARCHAR(20),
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
    Bruto DOUBLE PRECISION DEFAULT 0,
    QtyOrder DOUBLE PRECISION DEFAULT 0,
    QtyRetur DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemBill DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemAmbil DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemMerk VARCHAR(100),
    Jasa BOOLEAN NOT NULL DEFAULT FALSE,
    Tipe INTEGER DEFAULT 0,
    NoUrutNota INTEGER DEFAULT 0,
    KodeCabang VARCHAR(10),
    KodePerusahaan VARCHAR(10)
);
CREATE INDEX ix_PODetail_NoPO ON PODetail (NoPO, NoUrutNota);

CREATE TABLE Faktur (
    NoFaktur VARCHAR(30) NOT NULL PRIMARY KEY,
    TglFaktur DATE,
    TglJtp DATE,
    JamTglFaktur TIMESTAMP,
    JamTglJtp TIMESTAMP,
    KodeSup VARCHAR(20),
    ShippingTerms VARCHAR(100),
    ShippingMethod VARCHAR(100),
    NoFakSup VARCHAR(50),
    TglFakturSup DATE,
    ShippingAddress1 VARCHAR(100),
    ShippingAddress2 VARCHAR(100),
    ShippingAddress3 VARCHAR(100),
    ShippingDate DATE,
    Ket VARCHAR(255),
    Bruto DOUBLE PRECISION NOT NULL DEFAULT 0,
    Netto DOUBLE PRECISION NOT NULL DEFAULT 0,
    PPN DOUBLE PRECISION NOT NULL DEFAULT 0,
    Disc DOUBLE PRECISION NOT NULL DEFAULT 0,
    Total DOUBLE PRECISION NOT NULL DEFAULT 0,
    Bayar DOUBLE PRECISION NOT NULL DEFAULT 0,
    Lain INTEGER DEFAULT 0,
    Saldo DOUBLE PRECISION NOT NULL DEFAULT 0,
    NoUser VARCHAR(10),
    nPPN DOUBLE PRECISION DEFAULT 0,
    Terbilang VARCHAR(500),
    TglEntry TIMESTAMP,
    LastUpdate TIMESTAMP,
    BILL BOOLEAN NOT NULL DEFAULT FALSE,
    PAID BOOLEAN NOT NULL DEFAULT FALSE,
    TAKE BOOLEAN NOT NULL DEFAULT FALSE,
    CANCELED BOOLEAN NOT NULL DEFAULT FALSE,
    DELETED BOOLEAN NOT NULL DEFAULT FALSE,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10),
    KODEGERAK VARCHAR(10),
    PRINT BOOLEAN NOT NULL DEFAULT FALSE,
    TypeTaxBeli INTEGER DEFAULT 0,
    COD BOOLEAN NOT NULL DEFAULT FALSE,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_Faktur_TglFaktur ON Faktur (TglFaktur);
CREATE INDEX ix_Faktur_KodeSup ON Faktur (KodeSup, TglFaktur, NoFaktur);
-- The purchase order search by the delivery date and the vendor's invoice date.
CREATE INDEX ix_Faktur_ShippingDate ON Faktur (ShippingDate);
CREATE INDEX ix_Faktur_TglFakturSup ON Faktur (TglFakturSup);

-- Purchase-invoice lines and purchase layers (QtySisa > 0, in the product's
-- stock unit). Sales take open layers oldest first, that is in the order
-- written, hence the row id. PersediaanID names the stock-card row the line
-- brought its goods in with (none for goods kept off the card): a purchase
-- return lowers that row with the layer.
CREATE TABLE FakturDetail (
    ID @ROWID@,
    NoFaktur VARCHAR(30) NOT NULL,
    TglFaktur DATE,
    KodeSup VARCHAR(20),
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
    Bruto DOUBLE PRECISION DEFAULT 0,
    QtySisa DOUBLE PRECISION NOT NULL DEFAULT 0,
    QtyRetur DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemBill DOUBLE PRECISION NOT NULL DEFAULT 0,
    ItemAmbil DOUBLE PRECISION NOT NULL DEFAULT 0,
    NoUrutNota INTEGER DEFAULT 0,
    ItemMerk VARCHAR(100),
    Jasa BOOLEAN NOT NULL DEFAULT FALSE,
    Tipe INTEGER DEFAULT 0,
    Pecahan DOUBLE PRECISION DEFAULT 0,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30),
    PersediaanID INTEGER
);
CREATE INDEX ix_FakturDetail_NoFaktur ON FakturDetail (NoFaktur, NoUrutNota);
CREATE INDEX ix_FakturDetail_Layers ON FakturDetail (KodeBrg, ID);

-- Supplier payments applied to purchase invoices.
CREATE TABLE FakturBayar (
    ID @ROWID@,
    NoFaktur VARCHAR(30) NOT NULL,
    TglBKK DATE,
    NoBKK VARCHAR(30),
    RekID VARCHAR(10),
    KodeSup VARCHAR(20),
    CaraBayar VARCHAR(20),
    Memo VARCHAR(255),
    Jumlah DOUBLE PRECISION NOT NULL DEFAULT 0,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_FakturBayar_NoFaktur ON FakturBayar (NoFaktur);
CREATE INDEX ix_FakturBayar_NoBKK ON FakturBayar (NoBKK);
CREATE INDEX ix_FakturBayar_KodeSup ON FakturBayar (KodeSup, NoBKK, NoFaktur, ID);
CREATE INDEX ix_FakturBayar_TglBKK ON FakturBayar (TglBKK);

-- Purchase returns; NoFaktur is the return's own per-user number, NoPO the
-- purchase invoice returned against.
CREATE TABLE FakturRetur (
    NoFaktur VARCHAR(30) NOT NULL PRIMARY KEY,
    NoPO VARCHAR(30),
    TglFaktur DATE,
    TglPO DATE,
    KodeSup VARCHAR(20),
    Ket VARCHAR(255),
    Bruto DOUBLE PRECISION NOT NULL DEFAULT 0,
    Netto DOUBLE PRECISION NOT NULL DEFAULT 0,
    Disc DOUBLE PRECISION NOT NULL DEFAULT 0,
    Total DOUBLE PRECISION NOT NULL DEFAULT 0,
    PPN DOUBLE PRECISION NOT NULL DEFAULT 0,
    nPPN DOUBLE PRECISION DEFAULT 0,
    Bayar DOUBLE PRECISION NOT NULL DEFAULT 0,
    Saldo DOUBLE PRECISION NOT NULL DEFAULT 0,
    NoUser VARCHAR(10),
    TglCetak DATE,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30)
);
CREATE INDEX ix_FakturRetur_TglFaktur ON FakturRetur (TglFaktur);
CREATE INDEX ix_FakturRetur_NoPO ON FakturRetur (NoPO);
CREATE INDEX ix_FakturRetur_KodeSup ON FakturRetur (KodeSup, TglFaktur, NoFaktur);
CREATE INDEX ix_FakturRetur_NumberSuffix ON FakturRetur (SUBSTR(NoFaktur, 11));

-- A purchase-return line and what it moved, so its delete gives back exactly
-- that: the purchase layer (FakturDetailID, the invoice line NoUrutNota), the
-- stock-card row the layer came in with (PersediaanID) and what that row lost
-- (QtyKartu), the quantity in stock units (QtyStok) and the value taken out
-- of stock (Nilai, the line's Netto).
CREATE TABLE FakturReturDetail (
    ID @ROWID@,
    NoFaktur VARCHAR(30) NOT NULL,
    TglFaktur DATE,
    KodeBrg VARCHAR(30),
    Diskripsi VARCHAR(255),
    Qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    Satuan VARCHAR(20),
    Harga DOUBLE PRECISION DEFAULT 0,
    Disc DOUBLE PRECISION DEFAULT 0,
    PPN DOUBLE PRECISION DEFAULT 0,
    nPPN DOUBLE PRECISION DEFAULT 0,
    Total DOUBLE PRECISION DEFAULT 0,
    Panjang DOUBLE PRECISION DEFAULT 1,
    Lebar DOUBLE PRECISION DEFAULT 1,
    Qty2 DOUBLE PRECISION DEFAULT 1,
    DiJurnal BOOLEAN NOT NULL DEFAULT FALSE,
    JurnalID VARCHAR(30),
    Bruto DOUBLE PRECISION NOT NULL DEFAULT 0,
    Netto DOUBLE PRECISION NOT NULL DEFAULT 0,
    NoUrutNota INTEGER DEFAULT 0,
    FakturDetailID INTEGER,
    PersediaanID INTEGER,
    QtyKartu DOUBLE PRECISION NOT NULL DEFAULT 0,
    QtyStok DOUBLE PRECISION NOT NULL DEFAULT 0,
    Nilai DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX ix_FakturReturDetail_NoFaktur ON FakturReturDetail (NoFaktur);
