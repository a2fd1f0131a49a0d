-- The persons registered under one guest number (a group, or a guest's companions): bh numbers
-- them within krbh; fjh is the room each stays in; ex/em the Latin family and given names,
-- qzyxq the visa's end (as typed).
CREATE TABLE u_krxxtt (
    u_id @ID@,
    krbh VARCHAR(16) NOT NULL,
    bh VARCHAR(10),
    xm VARCHAR(30),
    xb VARCHAR(4),
    zjlx VARCHAR(30),
    zjhm VARCHAR(50),
    mz VARCHAR(50),
    birth VARCHAR(20),
    dz VARCHAR(200),
    fjh VARCHAR(60),
    gb VARCHAR(36),
    qzyxq VARCHAR(20),
    ex VARCHAR(50),
    em VARCHAR(50)
);
GO
CREATE INDEX ix_u_krxxtt_krbh ON u_krxxtt(krbh);
GO
