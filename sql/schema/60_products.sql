-- Products with their units, prices, quantities and average cost; categories,
-- units of measure and special-price options; the stock card; and the trail of
-- purchase layers taken by sales and write-offs and put back by sales returns.

CREATE TABLE Produk (
    KodeBrg VARCHAR(30) NOT NULL PRIMARY KEY,
    NamaBrg VARCHAR(100),
    Spesifikasi VARCHAR(255),
    Jasa BOOLEAN NOT NULL DEFAULT FALSE,
    JenisBrg VARCHAR(10),
    QAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    QJual DOUBLE PRECISION NOT NULL DEFAULT 0,
    QBeli DOUBLE PRECISION NOT NULL DEFAULT 0,
    HPPAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    HPPAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    HPPRata DOUBLE PRECISION NOT NULL DEFAULT 0,
    Pecahan DOUBLE PRECISION DEFAULT 1,
    Satuan VARCHAR(20),
    PecahanBeli DOUBLE PRECISION DEFAULT 0,
    SatuanBeli VARCHAR(20),
    HargaBeli DOUBLE PRECISION DEFAULT 0,
    PecahanJual DOUBLE PRECISION DEFAULT 0,
    SatuanJual VARCHAR(20),
    HargaJual DOUBLE PRECISION DEFAULT 0,
    QCounter DOUBLE PRECISION DEFAULT 0,
    QGudang DOUBLE PRECISION NOT NULL DEFAULT 0,
    OnHand DOUBLE PRECISION NOT NULL DEFAULT 0,
    OnOrder DOUBLE PRECISION NOT NULL DEFAULT 0,
    OnPacking DOUBLE PRECISION NOT NULL DEFAULT 0,
    OnDelivery DOUBLE PRECISION NOT NULL DEFAULT 0,
    MinimumOrder DOUBLE PRECISION DEFAULT 0,
    KodeSup VARCHAR(20),
    KodeRef VARCHAR(50),
    Ket VARCHAR(255),
    KodeAcc1 VARCHAR(10),
    KodeAcc2 VARCHAR(10),
    KodeAcc3 VARCHAR(10),
    KodeAcc4 VARCHAR(10),
    KodeAcc5 VARCHAR(10),
    Tipe INTEGER DEFAULT 0
);
CREATE INDEX ix_Produk_NamaBrg ON Produk (NamaBrg);
-- The item box's list narrowed as the user types (code or name begins with the text).
CREATE INDEX ix_Produk_KodeBrgPrefix ON Produk (UPPER(KodeBrg) @BYTEWISE@);
CREATE INDEX ix_Produk_NamaBrgPrefix ON Produk (UPPER(NamaBrg) @BYTEWISE@);
CREATE INDEX ix_Produk_JenisBrg ON Produk (JenisBrg);
CREATE INDEX ix_Produk_KodeSup ON Produk (KodeSup);
CREATE INDEX ix_Produk_OnHand ON Produk (OnHand);

-- Stock of a product per calendar month. Like the other month tables it is
-- reached by its key only: a product's rows are found a month at a time
-- (BalanceJournal::monthsHeld), so a closing adds its month's rows without
-- growing an index on the code that spans every month.
CREATE TABLE ProdukSaldo (
    Bulan INTEGER NOT NULL,
    Tahun INTEGER NOT NULL,
    KodeBrg VARCHAR(30) NOT NULL,
    SaldoAwal DOUBLE PRECISION NOT NULL DEFAULT 0,
    SaldoAkhir DOUBLE PRECISION NOT NULL DEFAULT 0,
    Pecahan DOUBLE PRECISION DEFAULT 0,
    Satuan VARCHAR(20),
    HargaAwal DOUBLE PRECISION DEFAULT 0,
    HargaAkhir DOUBLE PRECISION DEFAULT 0,
    HargaRata DOUBLE PRECISION DEFAULT 0,
    PRIMARY KEY (Bulan, Tahun, KodeBrg)
);

CREATE TABLE JenisProduk (
    KodeJenisProduk VARCHAR(10) NOT NULL PRIMARY KEY,
    JenisProduk VARCHAR(100)
);

CREATE TABLE TbSatuan (
    Satuan VARCHAR(20) NOT NULL PRIMARY KEY,
    Simbol VARCHAR(10),
    Dimensi INTEGER DEFAULT 0,
    Label1 VARCHAR(30),
    Label2 VARCHAR(30),
    Label3 VARCHAR(30)
);
CREATE INDEX ix_TbSatuan_Simbol ON TbSatuan (Simbol);

CREATE TABLE SpecialPrice (
    Kode VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(100),
    Type INTEGER DEFAULT 0,
    Range INTEGER DEFAULT 0,
    Nilai DOUBLE PRECISION DEFAULT 0,
    KodePerusahaan VARCHAR(10),
    KodeCabang VARCHAR(10)
);

-- The stock card: one row per movement of a product, in the order written.
CREATE TABLE Persediaan (
    ID @ROWID@,
    NoJurnal VARCHAR(30),
    NoRef VARCHAR(30),
    Tanggal DATE,
    Memo VARCHAR(255),
    KodeBrg VARCHAR(30),
    NamaBrg VARCHAR(100),
    JenisBrg VARCHAR(10),
    Satuan VARCHAR(20),
    Pecahan DOUBLE PRECISION DEFAULT 0,
    Qty1 DOUBLE PRECISION NOT NULL DEFAULT 0,
    Panjang1 DOUBLE PRECISION DEFAULT 0,
    Lebar1 DOUBLE PRECISION DEFAULT 0,
    Harga1 DOUBLE PRECISION DEFAULT 0,
    QtySisa DOUBLE PRECISION NOT NULL DEFAULT 0,
    Qty2 DOUBLE PRECISION NOT NULL DEFAULT 0,
    Panjang2 DOUBLE PRECISION DEFAULT 0,
    Lebar2 DOUBLE PRECISION DEFAULT 0,
    Harga2 DOUBLE PRECISION DEFAULT 0,
    Saldo DOUBLE PRECISION DEFAULT 0,
    Tipe INTEGER DEFAULT 0
);
CREATE INDEX ix_Persediaan_KodeBrg ON Persediaan (KodeBrg, ID);
CREATE INDEX ix_Persediaan_Tanggal ON Persediaan (Tanggal);
CREATE INDEX ix_Persediaan_NoJurnal ON Persediaan (NoJurnal);

-- Quantities taken out of purchase layers by sales (Internal False) and
-- write-off requests (Internal True), in stock units, one row per pass. Each
-- row names the purchase line it lowered (FakturDetailID; none for stock
-- costed at the average cost) and the stock-card row whose QtySisa it lowered
-- (PersediaanID; none when the product had no open row), so a cancel or a
-- return gives back exactly those rows.
CREATE TABLE PersediaanJual (
    ID @ROWID@,
    NoInvoice VARCHAR(30),
    NoReq VARCHAR(30),
    Tanggal DATE,
    NoPO VARCHAR(30),
    KodeBrg VARCHAR(30),
    Qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    Pecahan DOUBLE PRECISION DEFAULT 0,
    Panjang DOUBLE PRECISION DEFAULT 0,
    Lebar DOUBLE PRECISION DEFAULT 0,
    Internal BOOLEAN NOT NULL DEFAULT FALSE,
    Harga DOUBLE PRECISION DEFAULT 0,
    FakturDetailID INTEGER,
    PersediaanID INTEGER
);
CREATE INDEX ix_PersediaanJual_NoInvoice ON PersediaanJual (NoInvoice, KodeBrg);
CREATE INDEX ix_PersediaanJual_NoReq ON PersediaanJual (NoReq);

-- Layers put back by sales returns, one row per pass in stock units: the
-- sales-batch trail row lowered (PersediaanJualID), the purchase line and the
-- stock-card row whose QtySisa was raised (FakturDetailID, PersediaanID; the
-- return's own stock-card row for goods that went back at the average cost),
-- so a delete of the return takes back exactly those rows.
CREATE TABLE PersediaanRetur (
    ID @ROWID@,
    ReturID VARCHAR(30),
    Tanggal DATE,
    NoInvoice VARCHAR(30),
    NoPO VARCHAR(30),
    KodeBrg VARCHAR(30),
    Harga DOUBLE PRECISION DEFAULT 0,
    Qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    Panjang DOUBLE PRECISION DEFAULT 0,
    Lebar DOUBLE PRECISION DEFAULT 0,
    Qty2 DOUBLE PRECISION DEFAULT 0,
    PersediaanJualID INTEGER,
    FakturDetailID INTEGER,
    PersediaanID INTEGER,
    -- The stock-card row's QtySisa before the pass raised it (a sale may have
    -- left it below 0): the delete brings it back there, no lower.
    QtySisaKartu DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX ix_PersediaanRetur_ReturID ON PersediaanRetur (ReturID);
