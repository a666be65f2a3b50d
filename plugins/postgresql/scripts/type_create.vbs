' Type, Create Script: CREATE TYPE as a composite of its attributes, as an
' enum of its values or as an external type of its functions; then its
' comment and owner. Scalar and alias types write nothing.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Kind, Text, Items, Attribute, Value
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Kind = GlobalNamespacePropText(Obj, "Type")
    If Kind = "" Or Kind = "Scaler" Or Kind = "Alias" Then Exit Sub
    Name = PgName(Obj, Options, Context)
    Text = PgHeader("---", "CREATE TYPE", Obj.Name, Options) & "CREATE TYPE " & Name
    Items = ""
    Select Case Kind
        Case "Object"
            For Each Attribute In Obj.Children("Type Attribute")
                If GlobalNamespacePropBool(Attribute, "Generate", True) Then
                    If Items <> "" Then Items = Items & ","
                    Items = Items & vbCrLf & vbTab & Attribute.CreateStatement
                End If
            Next
            Text = Text & " AS" & vbCrLf & "(" & Items & vbCrLf & ")" & vbCrLf
        Case "Enum"
            If Obj.HasProperty("Enum Values") Then
                For Each Value In Obj.Property("Enum Values").AsVector
                    If Items <> "" Then Items = Items & ","
                    Items = Items & vbCrLf & vbTab & PgLiteral(Value.AsString)
                Next
            End If
            Text = Text & " AS ENUM" & vbCrLf & "(" & Items & vbCrLf & ")" & vbCrLf
        Case Else
            Items = PgTypeItem(Items, Obj, "Input Function", "INPUT = ")
            Items = PgTypeItem(Items, Obj, "Output Function", "OUTPUT = ")
            Items = PgTypeItem(Items, Obj, "Receive Function", "RECEIVE = ")
            Items = PgTypeItem(Items, Obj, "Send Function", "SEND = ")
            Items = PgTypeItem(Items, Obj, "Type Mod In Function", "TYPMOD_IN = ")
            Items = PgTypeItem(Items, Obj, "Type Mod Out Function", "TYPMOD_OUT = ")
            Items = PgTypeItem(Items, Obj, "Analyze Function", "ANALYZE = ")
            If GlobalNamespacePropText(Obj, "Internal Length") = "-1" Then
                Items = PgTypeJoin(Items, "INTERNALLENGTH = VARIABLE")
            Else
                Items = PgTypeItem(Items, Obj, "Internal Length", "INTERNALLENGTH = ")
            End If
            If GlobalNamespacePropBool(Obj, "Passed By Value", False) Then Items = PgTypeJoin(Items, "PASSEDBYVALUE")
            Items = PgTypeItem(Items, Obj, "Alignment", "ALIGNMENT = ")
            Items = PgTypeItem(Items, Obj, "Storage", "STORAGE = ")
            Items = PgTypeItem(Items, Obj, "Default", "DEFAULT = ")
            Items = PgTypeItem(Items, Obj, "Element", "ELEMENT = ")
            If GlobalNamespacePropText(Obj, "Delimiter") <> "" Then Items = PgTypeJoin(Items, "DELIMITER = " & PgLiteral(Obj.Property("Delimiter").AsString))
            Text = Text & vbCrLf & "(" & Items & vbCrLf & ")" & vbCrLf
    End Select
    Document.Write Text & Delim(Options)
    Document.Write PgComment("TYPE", Name, Obj, Options)
    Document.Write PgOwnerStatement("TYPE", Name, Obj, Options, Context)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' Three header lines when headers are generated.
Function PgHeader(Dashes, Label, Name, Options)
    PgHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        PgHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function PgComment(Kind, Target, Obj, Options)
    Dim Comment
    PgComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    PgComment = "COMMENT ON " & Kind & " " & Target & " IS " & PgLiteral(Comment) & Delim(Options)
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function PgLiteral(Text)
    PgLiteral = SqlLiteral(Text)
End Function

' ALTER <Kind> <name> OWNER TO <owner> and the terminator, after a line end,
' when the object has an owner.
Function PgOwnerStatement(Kind, Target, Obj, Options, Context)
    PgOwnerStatement = ""
    If GlobalNamespacePropText(Obj, "Owner") = "" Then Exit Function
    PgOwnerStatement = vbCrLf & "ALTER " & Kind & " " & Target & " OWNER TO " & PgIdent(Obj.Property("Owner").AsString, Options, Context) & Delim(Options)
End Function

' The items of an external type's definition, one more after a line end and
' a tab, joined by ","; a property the type does not have adds nothing.
Function PgTypeItem(Items, TypeObj, PropName, Prefix)
    PgTypeItem = Items
    If GlobalNamespacePropText(TypeObj, PropName) <> "" Then PgTypeItem = PgTypeJoin(Items, Prefix & TypeObj.Property(PropName).AsString)
End Function

Function PgTypeJoin(Items, Item)
    PgTypeJoin = Items
    If Items <> "" Then PgTypeJoin = Items & ","
    PgTypeJoin = PgTypeJoin & vbCrLf & vbTab & Item
End Function
