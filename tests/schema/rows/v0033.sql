-- A version-32 database in use: a floor of the hotel.
INSERT INTO 房间楼层表 (楼层名称) VALUES ('九楼')
GO
