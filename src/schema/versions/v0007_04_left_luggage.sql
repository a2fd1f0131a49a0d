-- Left luggage, one row per deposit: 房间号 as typed (may be empty), 寄存时间 and 取回时间 from
-- the server clock; 已取回 0 still kept, 1 collected. Check-out looks for the articles a guest
-- left in the room under the stay's name and not collected.
CREATE TABLE 物品寄存表 (
    寄存编号 @ID@,
    寄存者姓名 VARCHAR(20),
    房间号 VARCHAR(20),
    寄存物品 VARCHAR(200),
    寄存时间 TIMESTAMP(0),
    已取回 INTEGER NOT NULL DEFAULT 0,
    取回时间 TIMESTAMP(0)
);
GO
CREATE INDEX ix_物品寄存表_房间号_寄存者姓名 ON 物品寄存表(房间号, 寄存者姓名);
GO
