-- What a new database holds before anyone signs in: the captions of the 48
-- menu commands, the numbered settings with the values the program assumes
-- when a setting is missing, and the company row. The first administrator is
-- added by the database initialiser with a password of the installer's choice.

-- Menu commands. EN and ID are the captions in each language ("&" marks the
-- access key, "&&" shows one ampersand); NamaMenu and Ket are the name and the
-- menu place shown in the rights list of the user screen.

INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F01', 'Vendor', 'Vendor', 'Pemasok', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F02', 'Products Category', 'Products Category', 'Kategori Produk', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F03', 'Products Item', 'Products Item', 'Barang dan Jasa', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F04', 'Customer Category', 'Customer Category', 'Kategori Pelanggan', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F05', 'Customer', 'Customer', 'Pelanggan', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F06', 'Cash/Bank Account', 'Cash/Bank Account', 'Rekening Kas/Bank', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F07', 'Departement', 'Departement', 'Departemen', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F08', 'Cost Item', 'Cost Item', 'Pos Biaya', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F09', 'Cost Category', 'Cost Category', 'Kategori Biaya', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F10', 'Employment', 'Employment', 'Karyawan', 'File');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('F11', 'Chart of Account', 'Chart of Account', 'Daftar Akun', 'Accounting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T01', 'Sales Order', 'Sales Order', 'Pesanan Penjualan', 'Sales');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T02', 'Sales Delivery', 'Sales Delivery', 'Pengiriman Barang', 'Sales');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T03', 'Sales Invoice', 'Sales Invoice', 'Faktur Penjualan', 'Sales');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T04', 'Customer Payment', 'Customer Payment', 'Penerimaan Pembayaran Pelanggan', 'Sales');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T05', 'Sales Return', 'Sales Return', 'Retur Penjualan', 'Sales');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T06', 'Purchases Order', 'Purchases Order', 'Pesanan Pembelian', 'Purchases');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T07', 'Supplier Payment', 'Supplier Payment', 'Pembayaran Pemasok', 'Purchases');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T08', 'Purchase Return', 'Purchase Return', 'Retur Pembelian', 'Purchases');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T09', 'Cost Payment', 'Cost Payment', 'Pembayaran Biaya', 'Costing');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T10', 'Cost Advance Payment', 'Cost Advance Payment', 'Uang Muka Biaya', 'Costing');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T11', 'Inventory Depreciation', 'Inventory Depreciation', 'Penghapusan Persediaan', 'Costing');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T12', 'General Journal', 'General Journal', 'Jurnal Umum', 'Accounting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T13', 'Jurnal And Posting', 'Jurnal And Posting', 'Jurnal dan Posting', 'Accounting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T14', 'Yearly And Monthly Closing', 'Yearly And Monthly Closing', 'Tutup Buku Tahunan dan Bulanan', 'Accounting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T15', 'Withdrawl and Deposit', 'Withdrawl and Deposit', 'Penarikan dan Setoran', 'Costing');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T16', 'Cost Budgeting', 'Cost Budgeting', 'Anggaran Biaya', 'Costing');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T17', 'Packaging Order', 'Packaging Order', 'Pengemasan Pesanan', 'Sales');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T18', 'Billing Order', 'Billing Order', 'Faktur Pembelian', 'Purchases');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T20', 'Other Receipt', 'Other Receipt', 'Penerimaan Lain-lain', 'Accounting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('T21', 'Other Payment', 'Other Payment', 'Pembayaran Lain-lain', 'Accounting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L01', 'Sales Report', '&Sales Report', 'Laporan &Penjualan', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L02', 'Purchase Report', '&Purchase Report', 'Laporan Pem&belian', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L03', 'Costing Report', '&Costing Report', 'Laporan &Biaya', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L04', 'Inventory Report', '&Inventory Report', 'Laporan P&ersediaan', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L05', 'Cash And Bank Report', 'Cash And &Bank Report', 'Laporan Kas dan &Bank', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L06', 'Account Payable', '&Account Payable', '&Hutang Usaha', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L07', 'Account Receivable', 'Account &Receivable', 'P&iutang Usaha', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L08', 'Journal Report', '&Journal Report', 'Laporan &Jurnal', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L09', 'Financial Position', '&Financial Position', 'Laporan Posisi &Keuangan', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L10', 'Comprehensive Income', 'Comprehensive &ncome', 'Laporan Laba &Rugi Komprehensif', 'Reporting');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L11', 'Customer Log & AR', '&Customer Log && AR', '&Riwayat Pelanggan && Piutang', 'Reporting - Sales Report');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L12', 'Cashier Report', '&Cashier Report', 'Laporan &Kasir', 'Reporting - Sales Report');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('L13', 'Omzet Report', '&Omzet Report', 'Laporan &Omzet', 'Reporting - Sales Report');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('S01', 'Global Parameter Setup', 'Global Parameter Setup', 'Parameter Global', 'Utility - Business Policy');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('S02', 'Setup User', '&Setup User', '&Pengguna dan Hak Akses', 'Utility');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('S06', 'Setup Unit', 'Setup Unit', 'Satuan Barang', 'Utility');
INSERT INTO MenuList (MenuID, NamaMenu, EN, ID, Ket) VALUES ('S07', 'Configure Sales Price Option', 'Configure Sales Price Option', 'Opsi Harga Jual', 'Utility - Business Policy');

-- Numbered settings. The account codes and the active period stay empty until
-- the chart of accounts and the beginning set-up give them; the others hold
-- the values the program uses when the row is missing.
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('03', 'OUTPUT TAX ACCOUNT', '');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('04', 'INPUT TAX ACCOUNT', '');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('08', 'RETAINED EARNINGS ACCOUNT', '');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('09', 'CURRENT YEAR PROFIT ACCOUNT', '');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('10', 'ACTIVE PERIOD (MMYYYY)', '');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('11', 'POST OPENING BALANCE JOURNALS AT ONCE (1 YES, 0 NO)', '0');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('12', 'GENERAL LEDGER IN USE (1 YES, 0 NO)', '0');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('13', 'CURRENCY CODE', 'USD');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('14', 'CURRENCY SYMBOL', '$');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('15', 'MEMBER DISCOUNT PERCENT', '0');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('16', 'COSTING METHOD (1 AVERAGE, 2 FIFO)', '2');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('17', 'LANGUAGE (EN, ID)', 'EN');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('18', 'EXPRESS SURCHARGE PERCENT', '50');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('20', 'SALES TAX MODE (1 INCLUDED, 2 EXCLUDED)', '1');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('21', 'PURCHASE TAX MODE (1 INCLUDED, 2 EXCLUDED)', '2');
INSERT INTO GlobalKons (NoUrut, Keterangan, Kode) VALUES ('23', 'TAX PERCENT', '10');

-- The company (head office, branch "01"); renamed in the company setup.
INSERT INTO Company (KodePerusahaan, NamaPerusahaan, Slogan, Alamat_1, Alamat_2, Kota, Phone, Fax, Zip, Email)
VALUES ('001', 'My Company', '', '', '', '', '', '', '', '');
