-- Consumption item categories. Items carry their category by name (u_xfxmb.xmlb).
CREATE TABLE u_xmlb (
    u_id @ID@,
    bh VARCHAR(10),
    xmlb VARCHAR(36)
);
GO
