-- run: comments, keys in the table
--
-- CREATE TABLE: PARENT
--
CREATE TABLE PARENT
(
	ID integer NOT NULL,
	CODE serial,
	NOTE varchar(20) DEFAULT 'n/a' CONSTRAINT CK_NOTE CHECK (NOTE <> ''),
	Odd__Name_ text,
	EMPTY_NOTE date,
	CONSTRAINT UK_CODE UNIQUE (CODE)
);

COMMENT ON TABLE PARENT IS 'the parents'' table';
COMMENT ON COLUMN PARENT.ID IS 'its key';
COMMENT ON COLUMN PARENT.Odd__Name_ IS 'needs quotes';
--
-- CREATE INDEX: IX_NOTE
--
CREATE INDEX IX_NOTE ON PARENT
(
	NOTE
);
COMMENT ON INDEX IX_NOTE IS 'by note';
--
-- CREATE INDEX: PK_PARENT
--
CREATE UNIQUE INDEX PK_PARENT ON PARENT
(
	ID
);
--
-- CREATE TABLE: CHILD
--
CREATE TABLE CHILD
(
	ID integer NOT NULL,
	LEVEL smallint,
	HIDDEN integer,
	PARENT_ID integer,
	CONSTRAINT Key_Constraint_2 UNIQUE (CODE),
	CONSTRAINT FK_CHILD_PARENT FOREIGN KEY (PARENT_ID)
		REFERENCES PARENT (ID)
		ON DELETE CASCADE
)
INHERITS (PARENT);

COMMENT ON TABLE CHILD IS 'the parents'' table';
COMMENT ON COLUMN CHILD.ID IS 'its key';
COMMENT ON COLUMN CHILD.Odd__Name_ IS 'needs quotes';
COMMENT ON COLUMN CHILD.HIDDEN IS 'never written';
--
-- CREATE INDEX: IX_NOTE
--
-- WARNING: the index IX_NOTE of CHILD has the name of the index it inherits, and an index name is one per schema: it is created without a name, which the server gives it, and without its comment
CREATE INDEX ON CHILD
(
	NOTE
);
--
-- CREATE INDEX: Key_Constraint_1
--
CREATE UNIQUE INDEX Key_Constraint_1 ON CHILD
(
	ID
);
--
-- CREATE TABLE: HOMES
--
CREATE TABLE HOMES
	OF ADDRESS
(
	STREET WITH OPTIONS NOT NULL
);

--
-- CREATE KEY CONSTRAINT: PK_PARENT
--
ALTER TABLE PARENT ADD 
	PRIMARY KEY (ID);
-- WARNING: the constraint PK_PARENT is created without a name, which the server gives it; its comment is not written
-- run: no comments, keys by ALTER
CREATE TABLE PARENT
(
	ID integer NOT NULL,
	CODE serial,
	NOTE varchar(20) DEFAULT 'n/a' CONSTRAINT CK_NOTE CHECK (NOTE <> ''),
	Odd__Name_ text,
	EMPTY_NOTE date
);

ALTER TABLE PARENT ADD 
	CONSTRAINT UK_CODE UNIQUE (CODE);
CREATE INDEX IX_NOTE ON PARENT
(
	NOTE
);
CREATE UNIQUE INDEX PK_PARENT ON PARENT
(
	ID
);
CREATE TABLE CHILD
(
	ID integer NOT NULL,
	LEVEL smallint,
	HIDDEN integer,
	PARENT_ID integer
)
INHERITS (PARENT);

ALTER TABLE CHILD ADD 
	CONSTRAINT Key_Constraint_2 UNIQUE (CODE);
-- WARNING: the index IX_NOTE of CHILD has the name of the index it inherits, and an index name is one per schema: it is created without a name, which the server gives it
CREATE INDEX ON CHILD
(
	NOTE
);
CREATE UNIQUE INDEX Key_Constraint_1 ON CHILD
(
	ID
);
ALTER TABLE CHILD ADD 
	CONSTRAINT FK_CHILD_PARENT FOREIGN KEY (PARENT_ID)
		REFERENCES PARENT (ID)
		ON DELETE CASCADE;
CREATE TABLE HOMES
	OF ADDRESS
(
	STREET WITH OPTIONS NOT NULL
);

ALTER TABLE PARENT ADD 
	PRIMARY KEY (ID);
-- run: quoted names in their schema, pre and post scripts
--
-- CREATE TABLE: PARENT
--
CREATE TABLE "SALES"."PARENT"
(
	"ID" integer NOT NULL,
	"CODE" serial,
	"NOTE" varchar(20) DEFAULT 'n/a' CONSTRAINT "CK_NOTE" CHECK (NOTE <> ''),
	"Odd__Name_" text,
	"EMPTY_NOTE" date
);

COMMENT ON TABLE "SALES"."PARENT" IS 'the parents'' table';
COMMENT ON COLUMN "SALES"."PARENT"."ID" IS 'its key';
COMMENT ON COLUMN "SALES"."PARENT"."Odd__Name_" IS 'needs quotes';
--
-- CREATE KEY CONSTRAINT: UK_CODE
--
ALTER TABLE "SALES"."PARENT" ADD 
	CONSTRAINT "UK_CODE" UNIQUE ("CODE");
-- before IX_NOTE
--
-- CREATE INDEX: IX_NOTE
--
CREATE INDEX "IX_NOTE" ON "SALES"."PARENT"
(
	"NOTE"
);
COMMENT ON INDEX "SALES"."IX_NOTE" IS 'by note';
-- after IX_NOTE
--
-- CREATE INDEX: PK_PARENT
--
CREATE UNIQUE INDEX "PK_PARENT" ON "SALES"."PARENT"
(
	"ID"
);
--
-- CREATE TABLE: CHILD
--
CREATE TABLE "SALES"."CHILD"
(
	"ID" integer NOT NULL,
	"LEVEL" smallint,
	"HIDDEN" integer,
	"PARENT_ID" integer
)
INHERITS ("SALES"."PARENT");

COMMENT ON TABLE "SALES"."CHILD" IS 'the parents'' table';
COMMENT ON COLUMN "SALES"."CHILD"."ID" IS 'its key';
COMMENT ON COLUMN "SALES"."CHILD"."Odd__Name_" IS 'needs quotes';
COMMENT ON COLUMN "SALES"."CHILD"."HIDDEN" IS 'never written';
--
-- CREATE KEY CONSTRAINT: Key_Constraint_2
--
ALTER TABLE "SALES"."CHILD" ADD 
	CONSTRAINT "Key_Constraint_2" UNIQUE ("CODE");
-- before IX_NOTE
--
-- CREATE INDEX: IX_NOTE
--
-- WARNING: the index IX_NOTE of CHILD has the name of the index it inherits, and an index name is one per schema: it is created without a name, which the server gives it, and without its comment
CREATE INDEX ON "SALES"."CHILD"
(
	"NOTE"
);
-- after IX_NOTE
--
-- CREATE INDEX: Key_Constraint_1
--
CREATE UNIQUE INDEX "Key_Constraint_1" ON "SALES"."CHILD"
(
	"ID"
);
-- before FK_CHILD_PARENT
--
-- CREATE FOREIGN KEY CONSTRAINT: FK_CHILD_PARENT
--
ALTER TABLE "SALES"."CHILD" ADD 
	CONSTRAINT "FK_CHILD_PARENT" FOREIGN KEY ("PARENT_ID")
		REFERENCES "SALES"."PARENT" ("ID")
		ON DELETE CASCADE;
COMMENT ON CONSTRAINT "FK_CHILD_PARENT" ON "SALES"."CHILD" IS 'the child''s parent';
--
-- CREATE TABLE: HOMES
--
CREATE TABLE "HOMES"
	OF "ADDRESS"
(
	"STREET" WITH OPTIONS NOT NULL
);

--
-- CREATE KEY CONSTRAINT: PK_PARENT
--
ALTER TABLE "SALES"."PARENT" ADD 
	PRIMARY KEY ("ID");
-- WARNING: the constraint PK_PARENT is created without a name, which the server gives it; its comment is not written
