-- The saved queries: stored SELECTs that screens and reports read like tables,
-- adding their own columns, conditions and order. Nothing writes through them.
-- Readers that need an order ORDER BY a column; a view has none of its own.
--
-- "Pieces" in the sales views are quantity times the third size figure
-- (Qty * Qty2), the same measure the delivery screen uses for what is left
-- of an invoice: Sum((Qty - ItemAmbil) * Qty2).

-- ---------------------------------------------------------------------------
-- Per-user numbering. A per-user number is a 10-digit counter followed by the
-- user number (0000000041 + 01). Each view gives, per user number, the highest
-- counter already used; a user without numbers has no row, so the caller
-- starts at 1. The user number is read from the number itself (everything
-- after the counter), which is what keeps the numbers of two users apart.
-- Not counted: numbers whose first ten characters are not all digits (the
-- branch form 01.24.00001 of receipts written by the delivery screen) and the
-- opening numbers of the beginning set-up, "99" + a running number.
-- ---------------------------------------------------------------------------

-- Journal numbers (JurnalID of Jurnal).
CREATE VIEW QryIDJurnal AS
SELECT SUBSTR(JurnalID, 11) AS NoUser,
       MAX(CAST(SUBSTR(JurnalID, 1, 10) AS BIGINT)) AS NoJurnal
FROM Jurnal
WHERE LENGTH(JurnalID) > 10
  AND SUBSTR(JurnalID, 1, 2) <> '99'
  AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(SUBSTR(JurnalID, 1, 10), '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = ''
GROUP BY SUBSTR(JurnalID, 11);

-- Receipt voucher numbers, for other receipts, transfers and cost advances.
-- Counts every per-user NoBKM, whichever screen wrote it (see QryIDReceive).
CREATE VIEW QryIdBKM AS
SELECT SUBSTR(NoBKM, 11) AS NoUser,
       MAX(CAST(SUBSTR(NoBKM, 1, 10) AS BIGINT)) AS NoBukti
FROM BKM
WHERE LENGTH(NoBKM) > 10
  AND SUBSTR(NoBKM, 1, 2) <> '99'
  AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(SUBSTR(NoBKM, 1, 10), '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = ''
GROUP BY SUBSTR(NoBKM, 11);

-- Payment voucher numbers (NoBKK of BKK; a voucher's lines share one number).
CREATE VIEW QryIdBKK AS
SELECT SUBSTR(NoBKK, 11) AS NoUser,
       MAX(CAST(SUBSTR(NoBKK, 1, 10) AS BIGINT)) AS NoBukti
FROM BKK
WHERE LENGTH(NoBKK) > 10
  AND SUBSTR(NoBKK, 1, 2) <> '99'
  AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(SUBSTR(NoBKK, 1, 10), '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = ''
GROUP BY SUBSTR(NoBKK, 11);

-- Receipt voucher numbers, for the receipt dialogs and customer payment vouchers.
-- The same BKM numbers as QryIdBKM: both must see every receipt of the user,
-- or one voucher number could be given twice.
CREATE VIEW QryIDReceive AS
SELECT SUBSTR(NoBKM, 11) AS NoUser,
       MAX(CAST(SUBSTR(NoBKM, 1, 10) AS BIGINT)) AS Id
FROM BKM
WHERE LENGTH(NoBKM) > 10
  AND SUBSTR(NoBKM, 1, 2) <> '99'
  AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(SUBSTR(NoBKM, 1, 10), '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = ''
GROUP BY SUBSTR(NoBKM, 11);

-- Sales return numbers (ReturID of InvoiceRetur).
CREATE VIEW QryIDReturJual AS
SELECT SUBSTR(ReturID, 11) AS NoUser,
       MAX(CAST(SUBSTR(ReturID, 1, 10) AS BIGINT)) AS NOINV
FROM InvoiceRetur
WHERE LENGTH(ReturID) > 10
  AND SUBSTR(ReturID, 1, 2) <> '99'
  AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(SUBSTR(ReturID, 1, 10), '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = ''
GROUP BY SUBSTR(ReturID, 11);

-- Purchase return numbers (the return's own NoFaktur of FakturRetur).
CREATE VIEW QryIDReturBeli AS
SELECT SUBSTR(NoFaktur, 11) AS NoUser,
       MAX(CAST(SUBSTR(NoFaktur, 1, 10) AS BIGINT)) AS ID
FROM FakturRetur
WHERE LENGTH(NoFaktur) > 10
  AND SUBSTR(NoFaktur, 1, 2) <> '99'
  AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(SUBSTR(NoFaktur, 1, 10), '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = ''
GROUP BY SUBSTR(NoFaktur, 11);

-- Write-off request numbers (NoReq of MaterialRequest).
CREATE VIEW QryIDMaterialRequest AS
SELECT SUBSTR(NoReq, 11) AS NoUser,
       MAX(CAST(SUBSTR(NoReq, 1, 10) AS BIGINT)) AS ID
FROM MaterialRequest
WHERE LENGTH(NoReq) > 10
  AND SUBSTR(NoReq, 1, 2) <> '99'
  AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(SUBSTR(NoReq, 1, 10), '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = ''
GROUP BY SUBSTR(NoReq, 11);

-- ---------------------------------------------------------------------------
-- Cash, bank and cost
-- ---------------------------------------------------------------------------

-- One row per cash or bank account, for the account pickers.
CREATE VIEW QryDaftarKasBank AS
SELECT RekID, NamaBank, NoRek, NamaPemilik, JenisRek, Prepaid, DefaultKas, KodeAcc
FROM Bank;

-- One row per cost category.
CREATE VIEW QryDaftarJenisBiaya AS
SELECT KodeJenisBiaya, JenisBiaya
FROM JenisBiaya;

-- One row per cost item with the names of its category and expense account.
CREATE VIEW QryDaftarBiaya AS
SELECT b.KodeBiaya, b.Diskripsi, b.KodeJenisBiaya, j.JenisBiaya,
       b.KodeAcc, a.NamaAcc, b.COP
FROM Biaya b
LEFT JOIN JenisBiaya j ON j.KodeJenisBiaya = b.KodeJenisBiaya
LEFT JOIN AccountTab a ON a.KodeAcc = b.KodeAcc;

-- One row per line of a payment voucher with the paying account and the cost
-- item. ID keeps the order in which the lines were written.
CREATE VIEW QryBKK AS
SELECT k.ID, k.NoBKK, k.TglBKK, k.Status, k.RekID, b.NamaBank, b.NoRek, b.NamaPemilik,
       k.KodeBiaya, c.Diskripsi, k.KodeJenisBiaya, j.JenisBiaya,
       k.JumlahBiaya, k.Jumlah, k.Penerima, k.KodePenerima, k.Keterangan, k.CaraBayar,
       k.NoCek, k.NamaBankCek, k.Terbilang, k.TglJtp AS TglJTP,
       k.Accepted, k.NoAccepted, k.KodePerusahaan, k.KodeCabang
FROM BKK k
LEFT JOIN Bank b ON b.RekID = k.RekID
LEFT JOIN Biaya c ON c.KodeBiaya = k.KodeBiaya
LEFT JOIN JenisBiaya j ON j.KodeJenisBiaya = k.KodeJenisBiaya;

-- One row per line of an other payment (status "14"); each line charges the
-- ledger account held in its KodeBiaya.
CREATE VIEW QryBKK2 AS
SELECT k.ID, k.NoBKK, k.TglBKK, k.Status, k.RekID, b.NamaBank, b.NoRek, b.NamaPemilik,
       k.KodeBiaya AS KodeAcc, a.NamaAcc, k.JumlahBiaya, k.Jumlah,
       k.Penerima, k.Keterangan, k.CaraBayar, k.NoCek, k.NamaBankCek,
       k.Terbilang, k.TglJtp AS TglJTP
FROM BKK k
LEFT JOIN Bank b ON b.RekID = k.RekID
LEFT JOIN AccountTab a ON a.KodeAcc = k.KodeBiaya
WHERE k.Status = '14';

-- One row per transfer between cash and bank accounts (status "21"): the
-- withdrawal voucher with the account it left (RekID, NamaBank) and its paired
-- deposit with the account it entered (NoBKM, RekIDSetor, NamaBankSetor).
CREATE VIEW QryBKKBKM AS
SELECT k.ID, k.NoBKK, k.TglBKK, k.Keterangan, k.Penerima, k.CaraBayar,
       k.RekID, b.NamaBank, b.NoRek, k.NoCek, k.Jumlah, k.Terbilang, k.TglJtp AS TglJTP,
       m.NoBKM, m.TglBKM, m.RekID AS RekIDSetor, bm.NamaBank AS NamaBankSetor,
       bm.NoRek AS NoRekSetor
FROM BKK k
LEFT JOIN Bank b ON b.RekID = k.RekID
LEFT JOIN BKM m ON m.NoBKM = k.NoTarik
LEFT JOIN Bank bm ON bm.RekID = m.RekID
WHERE k.Status = '21';

-- One row per cost line of any payment voucher: the lines of cost payments
-- (status "10") and the actual costs of settled cost advances ("12" overplus,
-- "13" shortage). Advances paid out, transfers, supplier and other payments
-- carry no cost item and are left out.
CREATE VIEW QryBKKUNION AS
SELECT k.NoBKK, k.TglBKK, k.Penerima, k.KodeBiaya, k.JumlahBiaya, c.Diskripsi,
       COALESCE(NULLIF(k.KodeJenisBiaya, ''), c.KodeJenisBiaya) AS KodeJenisBiaya,
       j.JenisBiaya, k.Status
FROM BKK k
LEFT JOIN Biaya c ON c.KodeBiaya = k.KodeBiaya
LEFT JOIN JenisBiaya j ON j.KodeJenisBiaya = COALESCE(NULLIF(k.KodeJenisBiaya, ''), c.KodeJenisBiaya)
WHERE k.Status IN ('10', '12', '13');

-- One row per line of a receipt voucher: the account lines of an other
-- receipt (BKMDetail; NoInvoice empty) and the invoices a customer receipt
-- settled (InvoiceBayar; the account is the customer's receivable account).
CREATE VIEW QryBKMDetail AS
SELECT d.NoBKM, CAST(NULL AS VARCHAR(30)) AS NoInvoice, d.Jumlah, d.KodeCus, c.NamaCus,
       d.KodeAcc, d.NamaAcc
FROM BKMDetail d
LEFT JOIN Customer c ON c.KodeCus = d.KodeCus
UNION ALL
SELECT ib.NoBKM, ib.NoInvoice, ib.Jumlah, ib.KodeCus, c.NamaCus,
       c.KodeAcc, a.NamaAcc
FROM InvoiceBayar ib
LEFT JOIN Customer c ON c.KodeCus = ib.KodeCus
LEFT JOIN AccountTab a ON a.KodeAcc = c.KodeAcc;

-- One row per line of a receipt voucher: the voucher with its cash/bank
-- account and its lines (once when it has none). A voucher whose account is
-- not in Bank is left out, as the other-receipt screen's own search does.
CREATE VIEW QryBKM AS
SELECT m.JurnalID, m.NoBKM, m.TglBKM, m.TglJtp AS TglJTP, m.CaraBayar, m.Keterangan,
       m.Penyetor, m.Penerima, m.Jumlah, m.Terbilang, b.NamaBank, m.Debitur, m.NoCek,
       b.RekID, b.NoRek, m.Status, d.NoInvoice, d.Jumlah AS Jumlah2, d.KodeCus,
       d.NamaCus, d.KodeAcc, d.NamaAcc
FROM BKM m
INNER JOIN Bank b ON b.RekID = m.RekID
LEFT JOIN QryBKMDetail d ON d.NoBKM = m.NoBKM;

-- Customers for the look-up of other receipts, once per vehicle on file
-- (once when the customer has none).
CREATE VIEW QryCustomerNopol AS
SELECT c.KodeCus, c.NamaCus, c.Alamat_1, c.Alamat_2, c.Alamat_3, c.Kota, c.Telp,
       v.Nopol, v.Merk
FROM Customer c
LEFT JOIN CustomerMotor v ON v.KodeCus = c.KodeCus;

-- ---------------------------------------------------------------------------
-- Ledger books and journal
-- ---------------------------------------------------------------------------

-- One row per movement of a cash or bank account since its opening balance
-- (Bank.SaldoAwal), so that SaldoAwal + Debit - Kredit follows the running
-- balance SaldoAkhir. Debit is money in, Kredit money out:
--   * a receipt voucher (BKM) is a Debit on its account, except a customer
--     payment voucher drawn on a prepaid account, which uses the customer's
--     deposit up and so is a Kredit there,
--   * a customer-advance line of an other receipt (BKMDetail with KodeRek) is
--     a Debit on the advance account it names,
--   * a payment voucher (BKK, once per voucher, its total) is a Kredit on its
--     account, except the lines of an overplus settlement ("12"), which stand
--     on the prepaid account without moving it,
--   * a settled cost advance ("12"/"13") takes the advance amount off the
--     prepaid account: a Kredit of the advance's total.
CREATE VIEW QueryBank AS
SELECT b.NamaBank, b.RekID, b.NoRek, m.TglBKM AS Tanggal, m.NoBKM AS NoBukti,
       CASE WHEN x.Prepaid = 1 THEN 0.0 ELSE m.Jumlah END AS Debit,
       CASE WHEN x.Prepaid = 1 THEN m.Jumlah ELSE 0.0 END AS Kredit,
       m.JurnalID AS JurnalId
FROM BKM m
INNER JOIN Bank b ON b.RekID = m.RekID
LEFT JOIN (SELECT DISTINCT ib.NoBKM, 1 AS Prepaid
           FROM InvoiceBayar ib
           INNER JOIN BKM r ON r.NoBKM = ib.NoBKM
           INNER JOIN Bank rb ON rb.RekID = r.RekID
           WHERE rb.Prepaid = TRUE AND r.Status = '10') x ON x.NoBKM = m.NoBKM
UNION ALL
SELECT b.NamaBank, b.RekID, b.NoRek, m.TglBKM, m.NoBKM, d.Jumlah, 0.0, m.JurnalID
FROM BKMDetail d
INNER JOIN BKM m ON m.NoBKM = d.NoBKM
INNER JOIN Bank b ON b.RekID = d.KodeRek
UNION ALL
SELECT b.NamaBank, b.RekID, b.NoRek, k.TglBKK, k.NoBKK, 0.0, k.Jumlah, k.JurnalID
FROM (SELECT NoBKK, RekID, MIN(TglBKK) AS TglBKK, MAX(Jumlah) AS Jumlah,
             MAX(JurnalID) AS JurnalID
      FROM BKK
      WHERE Status IS NULL OR Status <> '12'
      GROUP BY NoBKK, RekID) k
INNER JOIN Bank b ON b.RekID = k.RekID
UNION ALL
SELECT b.NamaBank, b.RekID, b.NoRek, s.TglBKK, s.NoBKK, 0.0,
       (SELECT MAX(a.Jumlah) FROM BKK a WHERE a.NoBKK = s.NoAccepted), s.JurnalID
FROM (SELECT NoBKK, NoAccepted, MIN(TglBKK) AS TglBKK, MAX(JurnalID) AS JurnalID,
             MAX(CASE WHEN Status = '13' THEN NamaBankCek ELSE RekID END) AS PrepaidRekID
      FROM BKK
      WHERE Status IN ('12', '13')
      GROUP BY NoBKK, NoAccepted) s
INNER JOIN Bank b ON b.RekID = s.PrepaidRekID;

-- One row per movement of a customer's receivable since the opening balance
-- (Customer.SaldoAwal). Debit raises what the customer owes, Kredit lowers it:
-- sales invoices (not cancelled; the opening invoices of the beginning set-up,
-- CusPO "-", are already in SaldoAwal) are Debit; receipts applied to
-- invoices, down payments on orders and sales returns are Kredit.
CREATE VIEW QueryPiutang AS
SELECT i.KodeCus, i.JurnalID AS NoJurnal, i.TglInvoice AS Tanggal, i.NoInvoice AS NoBukti,
       i.Total AS Debit, 0.0 AS Kredit
FROM Invoice i
WHERE i.CANCELED = FALSE AND COALESCE(i.CusPO, '') <> '-'
UNION ALL
SELECT ib.KodeCus, m.JurnalID, ib.TglBKM, ib.NoBKM, 0.0, ib.Jumlah
FROM InvoiceBayar ib
LEFT JOIN BKM m ON m.NoBKM = ib.NoBKM
UNION ALL
SELECT sb.KodeCus, m.JurnalID, sb.TglBKM, sb.NoBKM, 0.0, sb.Jumlah
FROM SalesOrderBayar sb
LEFT JOIN BKM m ON m.NoBKM = sb.NoBKM
UNION ALL
SELECT r.KodeCus, r.JurnalID, r.TglRetur, r.ReturID, 0.0, r.Total
FROM InvoiceRetur r;

-- One row per movement of a vendor's payable since the opening balance
-- (Supplier.SaldoAwal). Both books add Debit and subtract Kredit, so here
-- Debit raises what is owed to the vendor and Kredit lowers it: purchase
-- invoices (not the opening rows of the beginning set-up, NoFakSup "-") are
-- Debit; supplier payments and purchase returns are Kredit.
CREATE VIEW QueryHutang AS
SELECT f.KodeSup, f.JurnalID AS NoJurnal, f.TglFaktur AS Tanggal, f.NoFaktur AS NoBukti,
       f.Total AS Debit, 0.0 AS Kredit
FROM Faktur f
WHERE f.CANCELED = FALSE AND COALESCE(f.NoFakSup, '') <> '-'
UNION ALL
SELECT fb.KodeSup, fb.JurnalID, fb.TglBKK, fb.NoBKK, 0.0, fb.Jumlah
FROM FakturBayar fb
UNION ALL
SELECT r.KodeSup, r.JurnalID, r.TglFaktur, r.NoFaktur, 0.0, r.Total
FROM FakturRetur r;

-- One row per journal line with the date of the document that carries the
-- journal: a payment or receipt voucher, a purchase invoice or return, or a
-- sales invoice or return whose JurnalID is the line's. A journal carried by
-- documents of two dates is listed once per date; a journal no such document
-- carries (general journals, opening balances, reversing pairs, stock issues)
-- keeps its own date. Numbers in NoRef/NoBukti play no part: receipts and
-- payments share number forms, and a general journal may name an invoice.
CREATE VIEW QueryJurnal AS
SELECT j.ID, j.JurnalID, j.TglJurnal, j.NoRef AS Noref, j.NoBukti, j.TipeNoBukti, j.Memo,
       j.KodeAcc, j.NamaAcc, j.Jumlah, j.DK, j.Posting, j.NoUser, j.Periode,
       COALESCE(d.Tanggal, j.TglJurnal) AS Tanggal
FROM Jurnal j
LEFT JOIN (SELECT JurnalID, TglBKK AS Tanggal FROM BKK WHERE TglBKK IS NOT NULL
           UNION SELECT JurnalID, TglBKM FROM BKM WHERE TglBKM IS NOT NULL
           UNION SELECT JurnalID, TglFaktur FROM Faktur WHERE TglFaktur IS NOT NULL
           UNION SELECT JurnalID, TglFaktur FROM FakturRetur WHERE TglFaktur IS NOT NULL
           UNION SELECT JurnalID, TglInvoice FROM Invoice WHERE TglInvoice IS NOT NULL
           UNION SELECT JurnalID, TglRetur FROM InvoiceRetur WHERE TglRetur IS NOT NULL) d
       ON d.JurnalID = j.JurnalID;

-- ---------------------------------------------------------------------------
-- Sales
-- ---------------------------------------------------------------------------

-- One row per sales order with its customer, salesman (NamaSales, Jabatan from
-- Karyawan by KodeSales), totals and piece counts: PcsTotal the pieces ordered,
-- PcsBill the pieces invoiced on the order's invoices that are not cancelled.
-- NoInvoice/TglInvoice are those of the invoice built from the order (the
-- latest when there are several), TglPengambilan its latest delivery; COD
-- comes from that invoice (False before it exists). TglOrder is the order date.
CREATE VIEW QryOrderCustomer AS
SELECT so.NoSO, so.TglSO, so.JamTglSO, so.TglJtp, so.JamTglJtp AS JamTglJTP,
       so.TglSO AS TglOrder, so.KodeCus, c.NamaCus, c.Alamat_1, c.Alamat_2, c.Alamat_3,
       c.Kota, c.Telp, so.CusPO AS CusPo, so.TglCusPO, so.KodeSales, k.Nama AS NamaSales,
       k.Jabatan, so.nPPN, so.Bruto, so.Disc, so.Netto, so.PPN, so.Expres, so.Lain,
       so.TypeTaxJual, COALESCE(i.COD, FALSE) AS COD, so.Total, so.Bayar, so.Saldo,
       so.Terbilang, COALESCE(po.Pcs, 0.0) AS PcsTotal, COALESCE(pb.Pcs, 0.0) AS PcsBill,
       i.NoInvoice, i.TglInvoice, cl.TglPengambilan, so.TglEntry, so.LastUpdate,
       so.BILL, so.QC, so.TAKE, so.PAID, so.EXPRESS, so.CANCELED, so.DELETED, so.PRINT,
       so.Ket, so.ShippingAddress1, so.ShippingAddress2, so.ShippingAddress3,
       so.TglCANCELED, so.NoteCANCELED, so.NoUser, so.KodePerusahaan, so.KodeCabang
FROM SalesOrder so
LEFT JOIN Customer c ON c.KodeCus = so.KodeCus
LEFT JOIN Karyawan k ON k.Kode = so.KodeSales
LEFT JOIN (SELECT NoSO, SUM(Qty * COALESCE(Qty2, 1)) AS Pcs
           FROM SalesOrderDetail GROUP BY NoSO) po ON po.NoSO = so.NoSO
LEFT JOIN (SELECT iv.CusPO, SUM(d.Qty * COALESCE(d.Qty2, 1)) AS Pcs
           FROM InvoiceDetail d INNER JOIN Invoice iv ON iv.NoInvoice = d.NoInvoice
           WHERE iv.CANCELED = FALSE
           GROUP BY iv.CusPO) pb ON pb.CusPO = so.NoSO
LEFT JOIN (SELECT CusPO, MAX(NoInvoice) AS NoInvoice FROM Invoice GROUP BY CusPO) li
       ON li.CusPO = so.NoSO
LEFT JOIN Invoice i ON i.NoInvoice = li.NoInvoice
LEFT JOIN (SELECT NoInvoice, MAX(TglPengambilan) AS TglPengambilan
           FROM Collected GROUP BY NoInvoice) cl ON cl.NoInvoice = i.NoInvoice;

-- One row per sales-order line with the order, its customer and salesman.
-- Total2 and Disc2 are the line's amount and discount; Disc and Total the order's.
CREATE VIEW QryOrder AS
SELECT so.NoSO, so.TglSO, so.Ket, so.Bruto, so.Disc, so.Netto, so.PPN, so.Total,
       so.Terbilang, d.KodeBrg, COALESCE(NULLIF(d.Diskripsi, ''), p.NamaBrg) AS NamaBrg,
       d.Qty, d.Satuan, d.Panjang, d.Lebar, d.Qty2, d.Harga, d.Bruto AS Bruto2,
       d.Total AS Total2, d.Disc AS Disc2, d.ItemMerk, d.ItemRemark,
       so.KodeCus, c.NamaCus, c.Alamat_1, c.Alamat_2, c.Alamat_3, c.Kota, c.Telp,
       k.Nama, k.Jabatan, d.NoUrutNota
FROM SalesOrderDetail d
INNER JOIN SalesOrder so ON so.NoSO = d.NoSO
LEFT JOIN Customer c ON c.KodeCus = so.KodeCus
LEFT JOIN Karyawan k ON k.Kode = so.KodeSales
LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg;

-- One row per sales order with the pieces still to be delivered: the pieces
-- ordered less the pieces delivered on the order's invoices (not cancelled).
CREATE VIEW QryOrderRemain AS
SELECT so.NoSO, COALESCE(po.Pcs, 0.0) - COALESCE(dl.Pcs, 0.0) AS PcsTotal
FROM SalesOrder so
LEFT JOIN (SELECT NoSO, SUM(Qty * COALESCE(Qty2, 1)) AS Pcs
           FROM SalesOrderDetail GROUP BY NoSO) po ON po.NoSO = so.NoSO
LEFT JOIN (SELECT iv.CusPO, SUM(d.ItemAmbil * COALESCE(d.Qty2, 1)) AS Pcs
           FROM InvoiceDetail d INNER JOIN Invoice iv ON iv.NoInvoice = d.NoInvoice
           WHERE iv.CANCELED = FALSE
           GROUP BY iv.CusPO) dl ON dl.CusPO = so.NoSO;

-- One row per sales invoice with its pieces: PcsOrder ordered on its sales
-- order (0 without one), PcsTotal invoiced, Sisa not yet delivered.
CREATE VIEW QryInvRemain AS
SELECT i.NoInvoice, COALESCE(po.Pcs, 0.0) AS PcsOrder, COALESCE(pi.Pcs, 0.0) AS PcsTotal,
       COALESCE(pi.Sisa, 0.0) AS Sisa
FROM Invoice i
LEFT JOIN (SELECT NoInvoice, SUM(Qty * COALESCE(Qty2, 1)) AS Pcs,
                  SUM((Qty - ItemAmbil) * COALESCE(Qty2, 1)) AS Sisa
           FROM InvoiceDetail GROUP BY NoInvoice) pi ON pi.NoInvoice = i.NoInvoice
LEFT JOIN (SELECT NoSO, SUM(Qty * COALESCE(Qty2, 1)) AS Pcs
           FROM SalesOrderDetail GROUP BY NoSO) po ON po.NoSO = i.CusPO;

-- One row per sales invoice with its customer, payments and pieces: JumQty
-- invoiced, JumQC packed, JumAmbil delivered.
CREATE VIEW QryInvCustomer AS
SELECT i.NoInvoice, i.TglInvoice, i.TglJtp, i.TglOrder, i.CusPO, i.KodeCus, c.NamaCus,
       c.Telp, i.Bruto, i.Disc, i.Netto, i.PPN, i.Total, i.Bayar, i.Saldo,
       COALESCE(q.JumQty, 0.0) AS JumQty, COALESCE(q.JumQC, 0.0) AS JumQC,
       COALESCE(q.JumAmbil, 0.0) AS JumAmbil,
       i.BILL, i.QC, i.TAKE, i.PAID, i.CANCELED, i.DELETED, i.COD, i.PRINT,
       i.KodeSales, i.NoUser, i.KodePerusahaan, i.KodeCabang
FROM Invoice i
LEFT JOIN Customer c ON c.KodeCus = i.KodeCus
LEFT JOIN (SELECT NoInvoice, SUM(Qty * COALESCE(Qty2, 1)) AS JumQty,
                  SUM(ItemQC * COALESCE(Qty2, 1)) AS JumQC,
                  SUM(ItemAmbil * COALESCE(Qty2, 1)) AS JumAmbil
           FROM InvoiceDetail GROUP BY NoInvoice) q ON q.NoInvoice = i.NoInvoice;

-- One row per invoice settled by a customer payment voucher (receipts of
-- status "0" or "10" with InvoiceBayar rows); Jumlah is the amount applied to
-- that invoice, NamaBank the bank of the cheque or card.
CREATE VIEW QryCustomerReceive AS
SELECT m.NoBKM, m.TglBKM, m.CaraBayar, m.Keterangan, m.Penerima, m.RekID, m.NamaBank,
       m.NoCek, m.Debitur, m.TglJtp AS TglJTP, ib.NoInvoice, i.TglInvoice, ib.Jumlah,
       ib.KodeCus, c.NamaCus, m.Status, m.Jumlah AS JumlahBKM
FROM InvoiceBayar ib
INNER JOIN BKM m ON m.NoBKM = ib.NoBKM
LEFT JOIN Invoice i ON i.NoInvoice = ib.NoInvoice
LEFT JOIN Customer c ON c.KodeCus = ib.KodeCus
WHERE m.Status IN ('0', '10');

-- One row per sales-invoice line with the invoice and its customer. Bruto,
-- Disc, Total are the invoice's; Total2 the line's; PCS the line's pieces.
CREATE VIEW QryInvoiceSum AS
SELECT i.NoInvoice, i.TglInvoice, i.TglJtp, i.JamTglInvoice, i.JamTglJtp, i.Bruto, i.Disc,
       i.Netto, i.PPN, i.nPPN, i.Total, i.Bayar, i.Saldo, i.Terbilang, i.CusPO, i.Ket,
       d.KodeBrg, d.ItemMerk, d.ItemRemark,
       COALESCE(NULLIF(d.Diskripsi, ''), p.NamaBrg) AS NamaBrg, d.Qty,
       d.Qty * COALESCE(d.Qty2, 1) AS PCS, d.Satuan, d.Panjang, d.Lebar, d.Qty2, d.Harga,
       d.Disc AS Disc2, d.Total AS Total2, d.ItemAmbil, i.KodeCus, c.NamaCus,
       c.Alamat_1, c.Alamat_2, c.Alamat_3, c.Kota, c.Telp, d.NoUrutNota, i.KODEGERAK,
       i.TAKE, i.CANCELED, i.ShippingAddress1, i.ShippingAddress2, i.ShippingAddress3
FROM InvoiceDetail d
INNER JOIN Invoice i ON i.NoInvoice = d.NoInvoice
LEFT JOIN Customer c ON c.KodeCus = i.KodeCus
LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg;

-- One row per sales invoice.
CREATE VIEW QryInvoiceSum2 AS
SELECT i.NoInvoice, i.TglInvoice, i.Total, i.Bayar, i.KodeCus, c.NamaCus, i.QC, i.PAID,
       i.TAKE, i.CANCELED, i.Saldo
FROM Invoice i
LEFT JOIN Customer c ON c.KodeCus = i.KodeCus;

-- One row per sales-invoice line with its customer, product and category.
-- Bruto..Total are the line's; Saldo and the Jum columns the invoice's.
CREATE VIEW QryPenjualanDetail AS
SELECT i.NoInvoice, i.TglInvoice, i.KodeCus, c.NamaCus, c.Alamat_1, c.Alamat_2,
       c.Alamat_3, c.Kota, c.Telp, c.CreditLimit, d.KodeBrg,
       COALESCE(NULLIF(d.Diskripsi, ''), p.NamaBrg) AS NamaBrg, p.JenisBrg,
       j.JenisProduk, d.Qty, d.Satuan, d.Harga, d.Bruto, d.Disc, d.Netto, d.PPN, d.Total,
       i.Saldo, i.Total AS JumTotal, i.Bayar AS JumBayar, i.Saldo AS JumSaldo,
       i.QC, i.TAKE, i.CANCELED
FROM InvoiceDetail d
INNER JOIN Invoice i ON i.NoInvoice = d.NoInvoice
LEFT JOIN Customer c ON c.KodeCus = i.KodeCus
LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg
LEFT JOIN JenisProduk j ON j.KodeJenisProduk = p.JenisBrg;

-- One row per sales-order line with the order's customer, its invoice and its
-- flags; Total is the line's amount, CANCEL the order's cancelled flag.
CREATE VIEW QryOrderDetail AS
SELECT so.NoSO, so.TglSO, li.NoInvoice, so.KodeCus, c.NamaCus, c.Telp, d.KodeBrg,
       COALESCE(NULLIF(d.Diskripsi, ''), p.NamaBrg) AS NamaBrg, d.Qty, d.Satuan,
       d.Harga, d.Total, so.BILL, so.QC, so.PAID, so.TAKE, so.CANCELED AS CANCEL
FROM SalesOrderDetail d
INNER JOIN SalesOrder so ON so.NoSO = d.NoSO
LEFT JOIN Customer c ON c.KodeCus = so.KodeCus
LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg
LEFT JOIN (SELECT CusPO, MAX(NoInvoice) AS NoInvoice FROM Invoice GROUP BY CusPO) li
       ON li.CusPO = so.NoSO;

-- One row per invoice date with the day's turnover of the invoices that are
-- not cancelled: Pcs pieces invoiced, Ambil pieces delivered, Amount the sum
-- of the invoice totals, Jumlah the number of invoices.
CREATE VIEW QryOmzetWashByDate AS
SELECT i.TglInvoice, 'Sales' AS Ket, SUM(COALESCE(q.Pcs, 0.0)) AS Pcs,
       SUM(COALESCE(q.Ambil, 0.0)) AS Ambil, SUM(i.Total) AS Amount, COUNT(*) AS Jumlah
FROM Invoice i
LEFT JOIN (SELECT NoInvoice, SUM(Qty * COALESCE(Qty2, 1)) AS Pcs,
                  SUM(ItemAmbil * COALESCE(Qty2, 1)) AS Ambil
           FROM InvoiceDetail GROUP BY NoInvoice) q ON q.NoInvoice = i.NoInvoice
WHERE i.CANCELED = FALSE
GROUP BY i.TglInvoice;

-- One row per payment received for a sales invoice (every InvoiceBayar row,
-- from the receipt dialogs and the customer payment vouchers alike): Status
-- the receipt's status, TOTAL the amount received, Saldo what the invoice
-- still owes, Nama the person who took the money in, TglPengambilan the
-- invoice's latest delivery.
CREATE VIEW QRYKASIR2 AS
SELECT m.Status, ib.NoInvoice, i.TglInvoice, ib.TglBKM, cl.TglPengambilan,
       ib.KodeCus, c.NamaCus, m.Penerima AS Nama, ib.Jumlah AS TOTAL, i.Saldo,
       ib.NoBKM, ib.CaraBayar, i.Total AS TotalInvoice
FROM InvoiceBayar ib
LEFT JOIN BKM m ON m.NoBKM = ib.NoBKM
LEFT JOIN Invoice i ON i.NoInvoice = ib.NoInvoice
LEFT JOIN Customer c ON c.KodeCus = ib.KodeCus
LEFT JOIN (SELECT NoInvoice, MAX(TglPengambilan) AS TglPengambilan
           FROM Collected GROUP BY NoInvoice) cl ON cl.NoInvoice = ib.NoInvoice;

-- One row per sales-return line with the return, invoice, customer, product.
-- Bruto, Disc, Netto, PPN are the return's; Total2 the line's.
CREATE VIEW QryInvoiceRetur AS
SELECT r.ReturID, r.TglRetur, r.NoInvoice, r.TglInvoice, r.KodeCus, c.NamaCus,
       c.Alamat_1, c.Alamat_2, c.Alamat_3, c.Kota, d.KodeBrg,
       COALESCE(NULLIF(d.Diskripsi, ''), p.NamaBrg) AS NamaBrg, d.Qty, d.Satuan, d.Harga,
       r.Bruto, r.Disc, r.Netto, r.PPN, r.Total, d.Total AS Total2, r.Ket, r.Ket2
FROM InvoiceReturDetail d
INNER JOIN InvoiceRetur r ON r.ReturID = d.ReturID
LEFT JOIN Customer c ON c.KodeCus = r.KodeCus
LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg;

-- One row per packing line with the invoice, its customer and shipping
-- address; PRINT, TAKE and CANCELED are the invoice's flags.
CREATE VIEW QryQCDetail AS
SELECT q.NoQC AS NoQc, q.TglQC, q.Ket, q.NoInvoice, i.CusPO, i.TglOrder, i.KodeCus,
       c.NamaCus, c.Alamat_1, c.Alamat_2, c.Alamat_3, c.Kota, c.Telp,
       i.ShippingAddress1, i.ShippingAddress2, i.ShippingAddress3, d.KodeBrg, d.NamaBrg,
       d.Qty, d.Qty2, d.Panjang, d.Lebar, d.Satuan, d.ItemQC, d.ItemMerk, d.ItemRemak,
       i.PRINT, i.TAKE, i.CANCELED
FROM QCDetail d
INNER JOIN QC q ON q.NoQC = d.NoQC
LEFT JOIN Invoice i ON i.NoInvoice = q.NoInvoice
LEFT JOIN Customer c ON c.KodeCus = i.KodeCus;

-- ---------------------------------------------------------------------------
-- Purchases
-- ---------------------------------------------------------------------------

-- One row per purchase order with its vendor, totals and pieces: PcsTotal
-- ordered, PcsBill invoiced (the purchase invoice carries the order's number).
-- The vendor's invoice number and dates and TglPengambilan (the delivery date
-- of the goods) come from that purchase invoice; NamaSales and Jabatan are the
-- vendor's contact person and position.
CREATE VIEW QryPOSupplier AS
SELECT p.NoPO, p.TglPO, p.TglJtp, p.ShippingDate, p.KodeSup, s.NamaSup, s.Telp,
       p.Bruto, p.Disc, p.Netto, p.PPN, p.nPPN, p.Total, p.Bayar, p.Saldo, p.Terbilang,
       COALESCE(po.Pcs, 0.0) AS PcsTotal, COALESCE(pb.Pcs, 0.0) AS PcsBill,
       f.NoFakSup, f.TglFakturSup, f.TglFakturSup AS TglFakSup, f.TglFaktur,
       f.ShippingDate AS TglPengambilan, s.Contax AS NamaSales, s.Jabatan,
       p.BILL, p.TAKE, p.PAID, p.CANCELED, p.DELETED, p.PRINT, p.COD,
       p.Ket, p.ShippingTerms, p.ShippingMethod, p.ShippingAddress1, p.ShippingAddress2,
       p.ShippingAddress3, p.TglCANCELED, p.NoteCANCELED, p.DiJurnal, p.NoUser,
       p.KodePerusahaan, p.KodeCabang
FROM PO p
LEFT JOIN Supplier s ON s.KodeSup = p.KodeSup
LEFT JOIN Faktur f ON f.NoFaktur = p.NoPO
LEFT JOIN (SELECT NoPO, SUM(Qty * COALESCE(Qty2, 1)) AS Pcs
           FROM PODetail GROUP BY NoPO) po ON po.NoPO = p.NoPO
LEFT JOIN (SELECT NoFaktur, SUM(Qty * COALESCE(Qty2, 1)) AS Pcs
           FROM FakturDetail GROUP BY NoFaktur) pb ON pb.NoFaktur = p.NoPO;

-- One row per purchase-order line with the order and its vendor. Bruto, Disc,
-- PPN, Total are the order's; Bruto2 the line's gross amount.
CREATE VIEW QryPOSupplierDetail AS
SELECT p.NoPO, p.TglPO, p.TglJtp, p.ShippingDate, p.KodeSup, p.Ket, p.Bruto, p.Disc,
       p.Netto, p.PPN, p.nPPN, p.Total, p.Terbilang, p.ShippingTerms, p.ShippingMethod,
       p.ShippingAddress1, p.ShippingAddress2, p.ShippingAddress3, s.NamaSup,
       s.Alamat_1, s.Alamat_2, s.Alamat_3, s.Kota, d.KodeBrg,
       COALESCE(NULLIF(d.Diskripsi, ''), pr.NamaBrg) AS NamaBrg, d.Qty, d.Satuan,
       d.Panjang, d.Lebar, d.Qty2, d.Harga, d.Disc AS Disc2, d.Bruto AS Bruto2,
       d.Total AS Total2, d.ItemMerk, d.NoUrutNota
FROM PODetail d
INNER JOIN PO p ON p.NoPO = d.NoPO
LEFT JOIN Supplier s ON s.KodeSup = p.KodeSup
LEFT JOIN Produk pr ON pr.KodeBrg = d.KodeBrg;

-- One row per purchase invoice with its vendor and balance. NoPO is the
-- purchase order's number (the same as the invoice's), TglPO its date.
CREATE VIEW QryInvSupplier AS
SELECT f.NoFaktur, f.TglFaktur, f.TglJtp, f.NoFakSup, f.TglFakturSup, f.NoFaktur AS NoPO,
       p.TglPO, f.KodeSup, s.NamaSup, f.Bruto, f.Disc, f.Netto, f.PPN, f.nPPN, f.Total,
       f.Bayar, f.Saldo, f.CANCELED, f.KodePerusahaan, f.KodeCabang
FROM Faktur f
LEFT JOIN Supplier s ON s.KodeSup = f.KodeSup
LEFT JOIN PO p ON p.NoPO = f.NoFaktur;

-- One row per purchase return: NoFaktur/TglFaktur the return's number and
-- date, NoPO/TglPO those of the purchase invoice returned against.
CREATE VIEW QryInvSupplierRetur AS
SELECT r.NoFaktur, r.TglFaktur, r.NoPO, r.TglPO, r.KodeSup, s.NamaSup, r.Ket,
       r.Bruto, r.Disc, r.Netto, r.PPN, r.Total, r.Bayar, r.Saldo, r.NoUser
FROM FakturRetur r
LEFT JOIN Supplier s ON s.KodeSup = r.KodeSup;

-- One row per purchase invoice settled by a supplier payment voucher; the
-- voucher's header is taken from its first line. Jumlah is the amount applied
-- to that invoice, NamaBank the paying cash/bank account's name, NamaBankCek
-- the bank of the cheque.
CREATE VIEW QrySupplierReceive AS
SELECT k.NoBKK, k.TglBKK, k.CaraBayar, k.Keterangan, k.Penerima, k.RekID,
       b.NamaBank, k.NamaBankCek, k.NoCek, k.TglJtp AS TglJTP, fb.NoFaktur,
       f.TglFaktur, f.NoFakSup, fb.Jumlah, fb.KodeSup, s.NamaSup, k.Jumlah AS JumlahBKK
FROM FakturBayar fb
INNER JOIN BKK k ON k.NoBKK = fb.NoBKK
               AND k.ID = (SELECT MIN(x.ID) FROM BKK x WHERE x.NoBKK = fb.NoBKK)
LEFT JOIN Bank b ON b.RekID = k.RekID
LEFT JOIN Faktur f ON f.NoFaktur = fb.NoFaktur
LEFT JOIN Supplier s ON s.KodeSup = fb.KodeSup;

-- One row per purchase-return line with its vendor and product. Bruto, Disc,
-- Netto are the return's; Total2 the line's; Ket2 the return's remark.
CREATE VIEW QryPORetur AS
SELECT r.NoFaktur, r.TglFaktur, r.NoPO, r.TglPO, r.KodeSup, s.NamaSup, s.Alamat_1,
       s.Alamat_2, s.Alamat_3, s.Kota, d.KodeBrg,
       COALESCE(NULLIF(d.Diskripsi, ''), p.NamaBrg) AS NamaBrg, p.JenisBrg, j.JenisProduk,
       d.Qty, d.Satuan, d.Harga, r.Bruto, r.Disc, r.Netto, r.PPN, r.Total,
       d.Total AS Total2, r.Ket AS Ket2
FROM FakturReturDetail d
INNER JOIN FakturRetur r ON r.NoFaktur = d.NoFaktur
LEFT JOIN Supplier s ON s.KodeSup = r.KodeSup
LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg
LEFT JOIN JenisProduk j ON j.KodeJenisProduk = p.JenisBrg;

-- One row per purchase-invoice line with its vendor, product and category,
-- the amounts are the line's. The opening-stock invoices of the beginning
-- set-up (NoFakSup "-") are not purchases and are left out.
CREATE VIEW QryPembelianDetail AS
SELECT f.NoFaktur, f.TglFaktur, f.KodeSup, s.NamaSup, d.KodeBrg,
       COALESCE(NULLIF(d.Diskripsi, ''), p.NamaBrg) AS NamaBrg, p.JenisBrg, j.JenisProduk,
       d.Qty, d.Satuan, d.Harga, d.Bruto, d.Disc, d.Netto, d.PPN, d.Total
FROM FakturDetail d
INNER JOIN Faktur f ON f.NoFaktur = d.NoFaktur
LEFT JOIN Supplier s ON s.KodeSup = f.KodeSup
LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg
LEFT JOIN JenisProduk j ON j.KodeJenisProduk = p.JenisBrg
WHERE COALESCE(f.NoFakSup, '') <> '-';

-- ---------------------------------------------------------------------------
-- Others
-- ---------------------------------------------------------------------------

-- One row per line of an inventory write-off request with the request.
CREATE VIEW QryMaterialRequest AS
SELECT m.NoReq, m.TglReq, m.Ket, m.KodeOutput, a.NamaAcc, m.KodeDept, dp.NamaDept,
       m.Total, m.Terbilang, m.NoUser, d.KodeBrg,
       COALESCE(NULLIF(d.Diskripsi, ''), p.NamaBrg) AS NamaBrg, d.Qty, d.Satuan, d.Qty2,
       d.HPP, d.HPPRATA
FROM MaterialRequestDetail d
INNER JOIN MaterialRequest m ON m.NoReq = d.NoReq
LEFT JOIN Produk p ON p.KodeBrg = d.KodeBrg
LEFT JOIN AccountTab a ON a.KodeAcc = m.KodeOutput
LEFT JOIN Departement dp ON dp.KodeDept = m.KodeDept;

-- One row per employee with the name of the department.
CREATE VIEW qryManPower AS
SELECT k.*, d.NamaDept
FROM Karyawan k
LEFT JOIN Departement d ON d.KodeDept = k.Dept;
