-- The earlier-guest lookup reads the departed guests registered in a span whose names hold the
-- letters typed: the name in the index is matched before a row is read.
CREATE INDEX ix_客人信息表_离开_登记时间_姓名 ON 客人信息表(离开, 登记时间, 姓名);
GO
-- The guest finder lists the guests not settled (离开 <> 1), a few among all who ever stayed.
-- On the embedded database its one key value keeps them in the order of the table.
-- only: sqlite
CREATE INDEX ix_客人信息表_未离开 ON 客人信息表((离开 <> 1)) WHERE 离开 <> 1;
GO
-- only: postgres, sqlserver
CREATE INDEX ix_客人信息表_未离开 ON 客人信息表(离开) WHERE 离开 <> 1;
GO
-- The blacklist window lists the few guests on the list (黑名单 = 1), in the order of the table.
CREATE INDEX ix_客人信息表_黑名单 ON 客人信息表(黑名单) WHERE 黑名单 = 1;
GO
