' Convert Property: when a model becomes a SQL Server model, a column's
' datatype is carried over to the SQL Server type that stands for it, with
' its length or precision and scale; a type no list holds gives an empty
' value (the property's default). Every other property keeps its value.
Sub Evaluate_OnLoad()
    Dim Context, Document
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Dim Previous, Current, Value, Name, P1, P2, Result
    Previous = Context.PrevDatabase
    Value = Context.CurrentProp
    If Context.PropName <> "Datatype" Then
        Document.Write Value
        Exit Sub
    End If
    Name = LCase(Trim(DatatypeName(Value)))
    P1 = Trim(DatatypeParam1(Value))
    P2 = Trim(DatatypeParam2(Value))
    Current = SqsCurrentDatabase(Context)
    If Left(Previous, 10) = "SQL Server" Then
        Result = SqsFromSqlServer(Value, Name, Previous, Current)
    ElseIf Left(Previous, 10) = "PostgreSQL" Then
        Result = SqsMap(Name, P1, P2, "smallint=smallint|integer=int|int=int|int4=int|int2=smallint|int8=bigint|bigint=bigint|decimal=*|numeric=*|real=*|double precision=float|float8=float|float4=real|serial=int|bigserial=bigint|smallserial=smallint|money=money|char=char(1)|character=char(1)|varchar=varchar(1)|character varying=varchar(1)|text=varchar(max)|bytea=varbinary(max)|boolean=bit|bool=bit|date=date|time=time|timestamp=datetime2|timestamp without time zone=datetime2|timestamp with time zone=datetimeoffset|uuid=uniqueidentifier|xml=xml", Value)
    ElseIf Left(Previous, 3) = "DB2" Then
        Result = SqsMap(Name, P1, P2, "smallint=smallint|integer=int|int=int|bigint=bigint|decimal=decimal(2)|numeric=numeric(2)|real=real|double=float|float=float|char=char(1)|character=char(1)|varchar=varchar(1)|long varchar=varchar(max)|clob=varchar(max)|dbclob=nvarchar(max)|graphic=nchar(1)|vargraphic=nvarchar(1)|blob=varbinary(max)|date=date|time=time|timestamp=datetime2|xml=xml", Value)
    ElseIf Left(Previous, 5) = "MySQL" Then
        Result = SqsMap(Name, P1, P2, "tinyint=tinyint|smallint=smallint|mediumint=int|int=int|integer=int|bigint=bigint|decimal=decimal(2)|numeric=numeric(2)|float=real|double=float|bit=bit|bool=bit|boolean=bit|char=char(1)|varchar=varchar(1)|tinytext=varchar(255)|text=varchar(max)|mediumtext=varchar(max)|longtext=varchar(max)|binary=binary(1)|varbinary=varbinary(1)|blob=varbinary(max)|longblob=varbinary(max)|date=date|time=time|datetime=datetime2|timestamp=datetime2|year=smallint", Value)
    ElseIf Left(Previous, 6) = "Oracle" Then
        Result = SqsMap(Name, P1, P2, "smallint=smallint|int=int|integer=int|number=numeric(2)|numeric=numeric(2)|decimal=decimal(2)|float=float|binary_float=real|binary_double=float|real=real|double precision=float|char=char(1)|nchar=nchar(1)|varchar=varchar(1)|varchar2=varchar(1)|nvarchar2=nvarchar(1)|clob=varchar(max)|nclob=nvarchar(max)|long=varchar(max)|blob=varbinary(max)|raw=varbinary(1)|long raw=varbinary(max)|date=datetime|timestamp=datetime2|xmltype=xml", Value)
    ElseIf Previous = "ODBC" Or Left(Previous, 6) = "Access" Then
        Result = SqsMap(Name, P1, P2, "bit=bit|tinyint=tinyint|byte=tinyint|smallint=smallint|short=smallint|integer=int|long=int|bigint=bigint|real=real|single=real|double=float|double precision=float|float=float|decimal=decimal(2)|numeric=numeric(2)|currency=money|money=money|char=char(1)|varchar=varchar(1)|text=varchar(1)|longchar=varchar(max)|long varchar=varchar(max)|memo=varchar(max)|wchar=nchar(1)|varwchar=nvarchar(1)|long varwchar=nvarchar(max)|binary=binary(1)|varbinary=varbinary(1)|long varbinary=varbinary(max)|date=date|time=time|datetime=datetime|timestamp=datetime2|guid=uniqueidentifier|uniqueidentifier=uniqueidentifier", Value)
    ElseIf LCase(Previous) = "logical" Or LCase(Previous) = "conceptual" Then
        Result = SqsMap(Name, P1, P2, "boolean=bit|byte=tinyint|short integer=smallint|integer=int|long integer=bigint|short float=real|long float=float|decimal=decimal(2)|number=numeric(2)|money=money|date time=datetime|date=date|time=time|timestamp=datetime2|chars=char(1)|var chars=varchar(1)|long chars=varchar(max)|long variable chars=varchar(max)|multibyte=nchar(1)|var multibyte=nvarchar(1)|long variable multibyte=nvarchar(max)|binary=binary(1)|var binary=varbinary(1)|text=varchar(max)|serial=int", Value)
    Else
        Result = "Fail - Unknown Previous Database " & Previous
    End If
    If Current = "SQL Server Compact 3.5" And Left(Result, 4) <> "Fail" Then Result = SqsToCompact(Result)
    Document.Write Result
End Sub

' The name of the model's database now.
Function SqsCurrentDatabase(Context)
    SqsCurrentDatabase = ""
    If IsObject(Context.Object) Then
        If Not Context.Object Is Nothing Then SqsCurrentDatabase = GlobalNamespaceCurrentDatabaseName(Context.Object)
    End If
End Function

' The type a list maps the name to, with the old parameters where the new
' type takes them: "*" keeps the whole old value, "(1)" takes the length,
' "(2)" precision and scale; "" for a name the list does not hold.
Function SqsMap(Name, P1, P2, List, Whole)
    Dim Row, Parts, Target
    SqsMap = ""
    For Each Row In Split(List, "|")
        Parts = Split(Row, "=")
        If Parts(0) = Name Then
            Target = Parts(1)
            If Target = "*" Then
                SqsMap = Whole
            ElseIf Right(Target, 3) = "(1)" Then
                SqsMap = Left(Target, Len(Target) - 3)
                If P1 <> "" Then SqsMap = SqsMap & "(" & P1 & ")"
            ElseIf Right(Target, 3) = "(2)" Then
                SqsMap = Left(Target, Len(Target) - 3)
                If P1 <> "" And P2 <> "" Then
                    SqsMap = SqsMap & "(" & P1 & "," & P2 & ")"
                ElseIf P1 <> "" Then
                    SqsMap = SqsMap & "(" & P1 & ")"
                End If
            Else
                SqsMap = Target
            End If
            Exit Function
        End If
    Next
End Function

' Between SQL Server versions a type is kept, except the types the older
' versions lack.
Function SqsFromSqlServer(Value, Name, Previous, Current)
    SqsFromSqlServer = Value
    If Current = "SQL Server 2005" Or Current = "SQL Server 2000" Then
        Select Case Name
            Case "date", "datetime2", "datetimeoffset", "time"
                SqsFromSqlServer = "datetime"
        End Select
    End If
    If Current = "SQL Server 2000" Then
        Select Case Name
            Case "sysname", "xml"
                SqsFromSqlServer = "varchar(100)"
        End Select
    End If
End Function

' The types SQL Server Compact has in place of the others.
Function SqsToCompact(Value)
    Dim Name, P1
    Name = LCase(Trim(DatatypeName(Value)))
    P1 = LCase(Trim(DatatypeParam1(Value)))
    SqsToCompact = Value
    Select Case Name
        Case "xml"
            SqsToCompact = "nchar(4000)"
        Case "date", "datetime2", "datetimeoffset", "time", "smalldatetime"
            SqsToCompact = "datetime"
        Case "smallmoney"
            SqsToCompact = "money"
        Case "char", "nchar"
            SqsToCompact = "nchar" & SqsCompactLength(P1, 4000)
        Case "varchar", "nvarchar"
            SqsToCompact = "nvarchar" & SqsCompactLength(P1, 4000)
        Case "varbinary"
            If P1 = "max" Then SqsToCompact = "varbinary(8000)"
        Case "text", "ntext"
            SqsToCompact = "ntext" & SqsCompactLength(P1, 536870911)
    End Select
End Function

' The length in parentheses, max or above the limit becoming the limit.
Function SqsCompactLength(Length, Limit)
    SqsCompactLength = ""
    If Length = "" Then Exit Function
    If Length = "max" Then
        SqsCompactLength = "(" & Limit & ")"
    ElseIf IsNumeric(Length) Then
        If CDbl(Length) > Limit Then
            SqsCompactLength = "(" & Limit & ")"
        Else
            SqsCompactLength = "(" & Length & ")"
        End If
    End If
End Function
