-- rename a table
EXEC sp_rename N'[sales].[CUSTOMER]', N'CLIENT'
GO
EXEC sp_rename N'[sales].[ORDERS].[CUSTOMER_ID]', N'CLIENT_ID', N'COLUMN'
GO
-- rename a column
EXEC sp_rename N'[sales].[CUSTOMER].[NAME]', N'FULL_NAME', N'COLUMN'
GO
-- lengthen a column
ALTER TABLE [sales].[CUSTOMER] ALTER COLUMN [CITY] varchar(80) NOT NULL
GO
-- change a datatype
ALTER TABLE [sales].[ORDERS] ALTER COLUMN [PLACED] datetime2 NULL
GO
-- make a column NOT NULL
ALTER TABLE [sales].[ORDERS] ALTER COLUMN [PLACED] date NOT NULL
GO
-- let a column be NULL
ALTER TABLE [sales].[CUSTOMER] ALTER COLUMN [CITY] varchar(20) NULL
GO
-- change a default
DECLARE @default_name sysname
SELECT @default_name = name FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID(N'[sales].[CUSTOMER]') AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(N'[sales].[CUSTOMER]'), N'CITY', 'ColumnId')
IF @default_name IS NOT NULL EXEC (N'ALTER TABLE [sales].[CUSTOMER] DROP CONSTRAINT ' + QUOTENAME(@default_name))
GO
ALTER TABLE [sales].[CUSTOMER] ADD DEFAULT 'York' FOR [CITY]
GO
-- drop a default
DECLARE @default_name sysname
SELECT @default_name = name FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID(N'[sales].[CUSTOMER]') AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(N'[sales].[CUSTOMER]'), N'CITY', 'ColumnId')
IF @default_name IS NOT NULL EXEC (N'ALTER TABLE [sales].[CUSTOMER] DROP CONSTRAINT ' + QUOTENAME(@default_name))
GO
-- add a column
ALTER TABLE [sales].[CUSTOMER] ADD [PHONE] varchar(30) NULL
GO
EXEC sp_addextendedproperty @name = N'MS_Description', @value = N'a number''s text',
	@level0type = N'SCHEMA', @level0name = N'sales',
	@level1type = N'TABLE', @level1name = N'CUSTOMER',
	@level2type = N'COLUMN', @level2name = N'PHONE'
GO
-- drop a column
DECLARE @default_name sysname
SELECT @default_name = name FROM sys.default_constraints WHERE parent_object_id = OBJECT_ID(N'[sales].[CUSTOMER]') AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(N'[sales].[CUSTOMER]'), N'CITY', 'ColumnId')
IF @default_name IS NOT NULL EXEC (N'ALTER TABLE [sales].[CUSTOMER] DROP CONSTRAINT ' + QUOTENAME(@default_name))
GO
ALTER TABLE [sales].[CUSTOMER] DROP COLUMN [CITY]
GO
-- rename a primary key
EXEC sp_rename N'[sales].[PK_CUSTOMER]', N'PK_CLIENT', N'OBJECT'
GO
-- change a unique key's columns
ALTER TABLE [sales].[CUSTOMER] DROP CONSTRAINT [UK_CUSTOMER_NAME]
GO
ALTER TABLE [sales].[CUSTOMER] ADD 
	CONSTRAINT [UK_CUSTOMER_NAME] UNIQUE ([NAME], [CITY])
GO
-- add a unique key
ALTER TABLE [sales].[ORDERS] ALTER COLUMN [PLACED] date NOT NULL
GO
ALTER TABLE [sales].[ORDERS] ADD 
	CONSTRAINT [UK_ORDERS_PLACED] UNIQUE ([PLACED])
GO
-- drop a unique key
ALTER TABLE [sales].[CUSTOMER] DROP CONSTRAINT [UK_CUSTOMER_NAME]
GO
-- add an index
CREATE INDEX [IX_CITY] ON [sales].[CUSTOMER]
(
	[CITY]
)
GO
-- drop an index
DROP INDEX [IX_PLACED] ON [sales].[ORDERS]
GO
-- rename an index
EXEC sp_rename N'[sales].[ORDERS].[IX_PLACED]', N'IX_ORDERS_PLACED', N'INDEX'
GO
-- make an index unique
DROP INDEX [IX_PLACED] ON [sales].[ORDERS]
GO

CREATE UNIQUE INDEX [IX_PLACED] ON [sales].[ORDERS]
(
	[PLACED]
)
GO
-- change a relation's delete rule
ALTER TABLE [sales].[ORDERS] DROP CONSTRAINT [FK_ORDERS_CUSTOMER]
GO
ALTER TABLE [sales].[ORDERS] ADD 
	CONSTRAINT [FK_ORDERS_CUSTOMER] FOREIGN KEY ([CUSTOMER_ID])
		REFERENCES [sales].[CUSTOMER]([ID])
		ON DELETE CASCADE
GO
-- rename a relation
ALTER TABLE [sales].[ORDERS] DROP CONSTRAINT [FK_ORDERS_CUSTOMER]
GO
ALTER TABLE [sales].[ORDERS] ADD 
	CONSTRAINT [FK_ORDER_PLACED_BY] FOREIGN KEY ([CUSTOMER_ID])
		REFERENCES [sales].[CUSTOMER]([ID])
GO
-- disable a relation
ALTER TABLE [sales].[ORDERS] NOCHECK CONSTRAINT [FK_ORDERS_CUSTOMER]
GO
-- drop a relation
ALTER TABLE [sales].[ORDERS] DROP CONSTRAINT [FK_ORDERS_CUSTOMER]
GO
ALTER TABLE [sales].[ORDERS] DROP COLUMN [CUSTOMER_ID]
GO
-- add a check
ALTER TABLE [sales].[ORDERS] ADD CONSTRAINT [CK_ORDER] CHECK (ORDER_ID > 0)
GO
-- rename a check
ALTER TABLE [sales].[CUSTOMER] DROP CONSTRAINT [CK_NAME]
GO
ALTER TABLE [sales].[CUSTOMER] ADD CONSTRAINT [CK_NAME_GIVEN] CHECK (NAME <> '')
GO
-- change a check's condition
ALTER TABLE [sales].[ORDERS] DROP CONSTRAINT [CK_ORDERS_TOTAL]
GO
ALTER TABLE [sales].[ORDERS] ADD CONSTRAINT [CK_ORDERS_TOTAL] CHECK (TOTAL > 0)
GO
-- disable a check
ALTER TABLE [sales].[ORDERS] NOCHECK CONSTRAINT [CK_ORDERS_TOTAL]
GO
-- drop a check
ALTER TABLE [sales].[CUSTOMER] DROP CONSTRAINT [CK_NAME]
GO
-- comment a table and a column
EXEC sp_updateextendedproperty @name = N'MS_Description', @value = N'who ''pays''',
	@level0type = N'SCHEMA', @level0name = N'sales',
	@level1type = N'TABLE', @level1name = N'CUSTOMER'
GO
EXEC sp_addextendedproperty @name = N'MS_Description', @value = N'given',
	@level0type = N'SCHEMA', @level0name = N'sales',
	@level1type = N'TABLE', @level1name = N'CUSTOMER',
	@level2type = N'COLUMN', @level2name = N'NAME'
GO
-- rename and retype a column at once
EXEC sp_rename N'[sales].[ORDERS].[PLACED]', N'PLACED_AT', N'COLUMN'
GO
ALTER TABLE [sales].[ORDERS] ALTER COLUMN [PLACED_AT] datetime2 NULL
GO
-- retype a column a key holds
ALTER TABLE [sales].[ORDERS] DROP CONSTRAINT [FK_ORDERS_CUSTOMER]
GO
ALTER TABLE [sales].[CUSTOMER] DROP CONSTRAINT [PK_CUSTOMER]
GO
ALTER TABLE [sales].[CUSTOMER] ALTER COLUMN [ID] bigint NOT NULL
GO
ALTER TABLE [sales].[ORDERS] ALTER COLUMN [CUSTOMER_ID] bigint NULL
GO
ALTER TABLE [sales].[CUSTOMER] ADD 
	CONSTRAINT [PK_CUSTOMER] PRIMARY KEY NONCLUSTERED ([ID])
GO
ALTER TABLE [sales].[ORDERS] ADD 
	CONSTRAINT [FK_ORDERS_CUSTOMER] FOREIGN KEY ([CUSTOMER_ID])
		REFERENCES [sales].[CUSTOMER]([ID])
GO
-- rebuild a table for its identity, keeping its rows
ALTER TABLE [sales].[ORDERS] DROP CONSTRAINT [FK_ORDERS_CUSTOMER]
GO
ALTER TABLE [sales].[ORDERS] DROP CONSTRAINT [PK_ORDERS]
GO
DROP INDEX [IX_PLACED] ON [sales].[ORDERS]
GO
ALTER TABLE [sales].[ORDERS] DROP CONSTRAINT [CK_ORDERS_TOTAL]
GO
EXEC sp_rename N'[sales].[ORDERS]', N'QM_TEMP_ORDERS'
GO
CREATE TABLE [sales].[ORDERS]
(
	[ORDER_ID] int NOT NULL,
	[PLACED] date NULL,
	[CUSTOMER_ID] int NULL,
	[TOTAL] decimal(10,2) NULL,
	CONSTRAINT [PK_ORDERS] PRIMARY KEY NONCLUSTERED ([ORDER_ID]),
	CONSTRAINT [CK_ORDERS_TOTAL] CHECK (TOTAL >= 0)
)
GO
CREATE INDEX [IX_PLACED] ON [sales].[ORDERS]
(
	[PLACED]
)
GO
ALTER TABLE [sales].[ORDERS] ADD 
	CONSTRAINT [FK_ORDERS_CUSTOMER] FOREIGN KEY ([CUSTOMER_ID])
		REFERENCES [sales].[CUSTOMER]([ID])
GO
CREATE OR ALTER TRIGGER [sales].[TR_ORDERS]
	ON [sales].[ORDERS]
	AFTER INSERT
AS
BEGIN
	SET NOCOUNT ON;
END
GO
INSERT INTO [sales].[ORDERS]([ORDER_ID], [PLACED], [CUSTOMER_ID], [TOTAL])
SELECT [ORDER_ID], [PLACED], [CUSTOMER_ID], [TOTAL]
FROM [sales].[QM_TEMP_ORDERS]
GO
DROP TABLE [sales].[QM_TEMP_ORDERS]
GO
-- rename a sequence
EXEC sp_rename N'[sales].[ORDER_NUMBERS]', N'ORDER_NUMBER', N'OBJECT'
GO
-- step a sequence differently
ALTER SEQUENCE [sales].[ORDER_NUMBERS]
	INCREMENT BY 5
GO
-- rename a view
DROP VIEW [sales].[CUSTOMER_NAMES]
GO
CREATE OR ALTER VIEW [sales].[CLIENT_NAMES] AS
SELECT ID, NAME FROM sales.CUSTOMER

GO
-- drop a view
DROP VIEW [sales].[CUSTOMER_NAMES]
GO
-- change a procedure
DROP PROCEDURE [sales].[COUNT_ORDERS]
GO
CREATE OR ALTER PROCEDURE [sales].[COUNT_ORDERS]
AS
SELECT 1;
GO
