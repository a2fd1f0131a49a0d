-- Members of the simple member scheme: card number, name, sex, phone, address, cumulative
-- spend and star level (a u_xjb.xjmc). Check-out finds a member by card number.
CREATE TABLE u_hyb (
    u_id @ID@,
    kh VARCHAR(16),
    xm VARCHAR(50),
    xb VARCHAR(10),
    dh VARCHAR(16),
    dz VARCHAR(50),
    ljxf NUMERIC(12,2) NOT NULL DEFAULT 0,
    hyjb VARCHAR(10)
);
GO
-- A card number names one member; several members may still have none.
CREATE UNIQUE INDEX ux_u_hyb_kh ON u_hyb ((TRIM(kh))) WHERE TRIM(kh) <> '';
GO

-- The five star levels 一星..五星: a spend band je1 <= spend < je2 and the percentage zk of
-- the amount due that the level's members pay.
CREATE TABLE u_xjb (
    xjmc VARCHAR(10) NOT NULL PRIMARY KEY,
    je1 INTEGER,
    je2 INTEGER,
    zk INTEGER
);
GO
